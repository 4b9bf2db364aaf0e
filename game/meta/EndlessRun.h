#pragma once
// The endless-run panel (menu scene): the ladder of skin milestones unlocked by the best score,
// their grants, the bonus allocation for the run, the attention mark on the entry until the
// first press, and the launch of the endless scene.

#include <array>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/ResetHooks.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class SkinController;

class EndlessRun : public engine::Component {
 public:
  // Scene-set: milestone i needs best score ScoreNeed[i] and grants skin Skin[i]. RewardText's
  // length is the number of milestones; the other arrays are at least as long.
  std::vector<int> ScoreNeed;
  std::vector<int> Skin;
  std::vector<engine::Ref<engine::Text>> RewardText;
  std::vector<engine::Ref<engine::Image>> RewardFill;
  std::vector<engine::Ref<engine::Image>> Recieved;
  std::array<int, 3> Colors{};  // the endless run's colour indices
  engine::Ref<SkinController> SkinControl;
  engine::Ref<engine::Image> NewSkin;  // the badge on the skins entry
  engine::Ref<engine::GameObject> Accent;
  // The allocation row, one element per bonus kind.
  std::array<engine::Ref<engine::Text>, 3> TotalBonusCountText, UsedBonusCountText;
  std::array<engine::Ref<engine::Animation>, 3> BonusLessAnim, BonusMoreAnim;
  std::array<engine::Ref<engine::Button>, 3> LessButton, MoreButton;

  // Runtime.
  std::vector<int> RewardReceived;  // 1 once milestone i granted its skin
  int ItsNewForPlayer = 0;          // 1 once the entry was pressed
  engine::Color oldColor = engine::Color::white();

  // Milestones reached since the menu opened: the ones this panel's creation granted.
  static inline std::vector<int> GrantedThisMenu;
  // Puts the values above back as a fresh process has them; engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  void Start() override;

  void FirstPress();
  void CheckBonuses();
  void OneMoreBonus(int kind);
  void OneLessBonus(int kind);
  void StartRun();

  // The progress text of a milestone: "1200/2000", or "2000/2000" once reached.
  static std::string Progress(int best, int need);

 private:
  void ShowMilestone(size_t i);
  void Grant(size_t i);
};
