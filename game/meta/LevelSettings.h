#pragma once
// One level of the map: its definition, its button (stars, crown, lock, number), the filling
// of the level start panel and the launch that copies the definition into the run state.

#include <array>

#include "engine/anim/Animation.h"
#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class LevelPanel;

class LevelSettings : public engine::Component {
 public:
  // The bonus allocation for the next run (bonus-kind order); created by the menu.
  static inline std::array<int, 3> UsedBonusCount{};
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  // The level definition (scene-set).
  int LevelValue = 0;  // the level number and its index in the map's list
  int SceneTipe = 0;   // the scene that plays this level
  int LevelPurpose = 0;
  int RequiredScore = 0;  // seconds for the timer goal
  int Speed = 0;
  bool HardLevel = false;
  bool OnlyMoving = false;  // the road is made of moving segments only
  std::array<int, 3> Colors{};
  int Clip = 0;
  float Distance = 1;

  // The stored star code, loaded on creation.
  int ReceivedStars = 0;

  // The button (scene-set).
  std::array<engine::Ref<engine::Image>, 3> star;
  engine::Ref<engine::Image> crown;
  engine::Ref<engine::GameObject> LevelButton;
  engine::Ref<engine::Image> LevelCircle;
  engine::Ref<engine::Animation> LevelAnim;
  engine::Ref<engine::Image> LockImage;
  engine::Ref<LevelPanel> levelpanel;
  // Found among the button's children at run time.
  engine::Ref<engine::Text> LevelText;

  void Awake() override;

  void CallLevelPanel();
  void LoadLevel();
  void LevelValueText();

  // Stars lit for a star code (0 for 0, 1 and codes outside 0..7), and whether it carries the
  // crown.
  static int StarsOf(int code);
  static bool CrownOf(int code);

 private:
  // The steps of CallLevelPanel.
  void ShowStars(LevelPanel& panel) const;
  void PaintDifficulty(LevelPanel& panel) const;
  void DescribeGoal(LevelPanel& panel) const;
  void FindLevelText();
};
