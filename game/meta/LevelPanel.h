#pragma once
// The level start panel: the level's number, goal and stars, and the bonus allocation.

#include <array>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class LevelSettings;

class LevelPanel : public engine::Component {
 public:
  // Scene-set.
  engine::Ref<engine::Text> LevelValue;
  engine::Ref<engine::Image> LevelCircle, DescriptionBack, GoalTitleBack, LevelFrame;
  engine::Ref<engine::Text> GoalTitle, GoalDescription, GoalValue;
  engine::Color Ink = engine::Color::black();  // the number and goal texts on light backs
  std::array<engine::Ref<engine::Image>, 3> Star;
  // One per bonus kind.
  std::array<engine::Ref<engine::Text>, 3> TotalBonusCountText, UsedBonusCountText;
  std::array<engine::Ref<engine::Animation>, 3> BonusLessAnim, BonusMoreAnim;
  std::array<engine::Ref<engine::Button>, 3> LessButton, MoreButton;

  // Runtime.
  engine::Ref<LevelSettings> levelsettings;  // the level the panel was last filled for
  engine::Color oldColor = engine::Color::white();

  void Awake() override;

  void StartLevel();
  void OneMoreBonus(int kind);
  void OneLessBonus(int kind);

  // Writes both counts of a kind and sets its two buttons on or off by them.
  void RefreshBonus(int kind);

  // The timer goal's value: whole minutes, ":", two-digit seconds (90 gives "1:30").
  static std::string MinutesSeconds(int seconds);
};
