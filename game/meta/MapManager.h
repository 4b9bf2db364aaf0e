#pragma once
// The level map: the frontier level, its marking and scroll, the feature entries that unlock
// as it advances, the first-launch grant and tutorial launch, and the merge of each level
// result into the stored star codes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/ResetHooks.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Widgets.h"

class LevelSettings;
class Menu;
class RewardBox;

class MapManager : public engine::Component {
 public:
  // What the merge needs of a level once the menu scene is gone: a run scene merges its result
  // after the map's objects were unloaded, so the list keeps the numbers beside the handles.
  struct LevelEntry {
    engine::Ref<LevelSettings> level;  // null for element 0 and once the menu is unloaded
    int LevelValue = 0;
    int ReceivedStars = 0;  // the level's scene-set code, the default of its key
  };

  // The level list of the last map created; element i is level i, element 0 is no level.
  static inline std::vector<LevelEntry> levelSettingsStatic;
  static inline int CurrentLevel = 1;      // the frontier level
  static inline int FirstLaunch = 0;       // 1 once the first tutorial run's probe finished
  static inline int OldReceivedStars = 0;  // the stored code read by the last merge
  // The result code of the last merge (0 before any), for tools that watch a run end.
  static inline int LastResultCode = 0;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  // Scene-set.
  std::vector<engine::Ref<LevelSettings>> levelSettings;  // element 0 is never a level
  std::vector<engine::Ref<RewardBox>> rewardbox;          // element 0 is the daily box
  engine::Ref<Menu> menu;
  engine::Ref<engine::ScrollView> Scroller;
  engine::Ref<engine::GameObject> EndlessRun;
  engine::Ref<engine::Animation> EndlessRunButtonAnim;
  engine::Ref<engine::GameObject> SkinsButton;
  engine::Ref<engine::Animation> SkinButtonAnim;
  engine::Ref<engine::GameObject> DailyRewardButtonObject;
  engine::Ref<engine::GameObject> AdsRewardBoxObject;
  engine::Ref<engine::Button> AdsRewardBoxButton;
  engine::Ref<engine::Animation> AdsRewardAnimation;
  engine::Ref<engine::GameObject> RewardBox0;
  // The entries a box opening disables and darkens.
  engine::Ref<engine::Button> SkinButton, EndlessRunButton, DailyRewardButton;
  engine::Ref<engine::Image> SkinButtonImage, EndlessRunButtonImage;
  std::vector<engine::Ref<engine::GameObject>> AdsRewardBoxImages;  // pictures on the gift entry

  // Runtime.
  int CollectedBoxes = 0;
  int EnlessRunButtonFirstActive = 0;
  int SkinButtonFirstActive = 0;
  engine::Vector3 end{};  // where the open map box glides

  void Awake() override;
  void Start() override;
  // The open map box glides to the middle of the view.
  void Update() override;

  // Merges a result code (1..7) into level `level`'s stored code and moves the frontier.
  static void ChangeLevelState(int level, int code);

  engine::Routine LoadTutorial();

  // Reward boxes: box n opens (0 is the daily box), pays, and waits for the claim.
  void OpenRewardBox(int box);
  void ClaimRewardBox();
  // Opens box 0 while a pending, calendar or advert box has it in use.
  void OpenDailyRewardBox();
  // The advert box: asks for a rewarded video while the day's advert boxes last, and opens the
  // daily box as an advert box once the video was watched.
  void ShowVideoAds();
  void OpenAdsRewardBox();
  // A box is open, or box 0 holds a box waiting for its tap: another box has to wait for its
  // claim.
  bool BoxInUse() const;

  // Forgets all progress: the next start-up wipes the store and the map behaves as on a fresh
  // install. Bound to no input in the game.
  static void ResetProgress();

  // Whether the frontier level's button lies wholly inside the map's view.
  bool FrontierVisible() const;

  // The scroll the map moves down by to bring the frontier into view, given the boxes that
  // stand below it on the map.
  static int64_t ScrollShift(int currentLevel, int boxesBelow);

 private:
  // The steps of Awake, in their order.
  void ListLevels();
  LevelSettings* MarkFrontier();  // the frontier's entry, or null when it is not on the map
  void CountCollectedBoxes();
  void ScrollToFrontier();
  void UnlockEndlessRun();
  void UnlockSkins();

  bool FrontierInList() const;
  // Boxes laid out below the frontier's button: those the frontier has reached.
  int BoxesBelowFrontier() const;
  // Turns the map's entries on (white) or off (dark) around a box opening.
  void SetEntries(bool on);
  static void Play(const engine::Ref<engine::Animation>& anim, std::string_view clip);
};
