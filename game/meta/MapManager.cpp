#include "game/meta/MapManager.h"

#include <cstdint>

#include "engine/anim/Animation.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasLayout.h"
#include "game/meta/FirstLaunchControl.h"
#include "game/meta/Keys.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/MapSpace.h"
#include "game/meta/Menu.h"
#include "game/meta/RewardBox.h"
#include "game/meta/SkinController.h"
#include "game/meta/ValuesUpdate.h"
#include "game/services/AdsMain.h"
#include "game/services/Analytics.h"

using engine::Color;
using engine::Prefs;

namespace {

constexpr int kSkinsUnlockLevel = 3;
constexpr int kEndlessUnlockLevel = 6;
constexpr int kScrollFromLevel = 3;  // the map scrolls once the frontier is above this

}  // namespace

void MapManager::Play(const engine::Ref<engine::Animation>& anim, std::string_view clip) {
  if (engine::Animation* a = anim.get()) a->Play(clip);
}

// Winning the last level moves the frontier one past the list, so callers must be ready for a
// frontier without a level. The sign is tested before the cast, which would turn a negative number
// into a huge index.
bool MapManager::FrontierInList() const {
  return CurrentLevel >= 0 && static_cast<size_t>(CurrentLevel) < levelSettings.size();
}

// Each level and each box takes 300 units, counted from level 3. Frontier 5 with one box below it
// gives (1 + 5) * 300 - 900 = 900.
int64_t MapManager::ScrollShift(int currentLevel, int boxesBelow) {
  // 64-bit so that a frontier read from a damaged store cannot overflow.
  return (static_cast<int64_t>(boxesBelow) + currentLevel) * 300 - 900;
}

bool MapManager::FrontierVisible() const {
  // A missing level, button or scroll view, or a widget that cannot be placed, counts as not
  // visible.
  const LevelSettings* frontier = FrontierInList() ? levelSettings[CurrentLevel].get() : nullptr;
  const engine::GameObject* face = frontier ? frontier->LevelButton.get() : nullptr;
  const engine::ScrollView* view = Scroller.get();
  engine::UiNode button, viewNode;
  if (!face || !view || !engine::PlaceWidget(*face, button) ||
      !engine::PlaceWidget(*view->gameObject(), viewNode))
    return false;
  const engine::Rect& r = button.rect;
  const engine::Rect& v = viewNode.rect;
  return r.x >= v.x && r.y >= v.y && r.xMax() <= v.xMax() && r.yMax() <= v.yMax();
}

int MapManager::BoxesBelowFrontier() const {
  // Every box has its place on the map, opened or not, just below the level it needs.
  int below = 0;
  // The count starts at 1 because the daily box has no place on the path. With boxes needing
  // levels 3, 6 and 9 and the frontier at 7, the result is 2.
  for (size_t i = 1; i < rewardbox.size(); ++i)
    if (const RewardBox* box = rewardbox[i].get(); box && box->RequiredLevel <= CurrentLevel)
      ++below;
  return below;
}

void MapManager::Awake() {
  FirstLaunch = Prefs::GetInt(keys::FirstLaunch, FirstLaunch);
  ListLevels();
  CurrentLevel = Prefs::GetInt(keys::CurrentLevel, CurrentLevel);
  EnlessRunButtonFirstActive =
      Prefs::GetInt(keys::EnlessRunButtonFirstActive, EnlessRunButtonFirstActive);
  SkinButtonFirstActive = Prefs::GetInt(keys::SkinButtonFirstActive, SkinButtonFirstActive);

  LevelSettings* frontier = MarkFrontier();
  CountCollectedBoxes();
  ScrollToFrontier();
  UnlockEndlessRun();
  if (frontier) frontier->LevelValueText();
  UnlockSkins();

  RewardBox::FirstBoxRecieved = Prefs::GetInt(keys::FirstBoxRecieved, RewardBox::FirstBoxRecieved);
}

void MapManager::ListLevels() {
  levelSettingsStatic.clear();
  levelSettingsStatic.reserve(levelSettings.size());
  for (const auto& ref : levelSettings) {
    LevelEntry entry;
    if (LevelSettings* level = ref.get()) {
      entry.level = level;
      entry.LevelValue = level->LevelValue;
      entry.ReceivedStars = level->ReceivedStars;
    }
    levelSettingsStatic.push_back(entry);
  }
}

LevelSettings* MapManager::MarkFrontier() {
  // The frontier level: yellow (red when hard), unlocked, drawing attention.
  LevelSettings* frontier = FrontierInList() ? levelSettings[CurrentLevel].get() : nullptr;
  if (!frontier) return nullptr;
  if (!frontier->HardLevel) {
    if (frontier->LevelCircle) frontier->LevelCircle->color = Color(1, 1, 0);
    if (frontier->LockImage) frontier->LockImage->gameObject()->SetActive(false);
  } else {
    if (frontier->LevelCircle) frontier->LevelCircle->color = Color(1, 0, 0);
    if (frontier->LockImage) frontier->LockImage->color = Color(1, 1, 1);
  }
  if (frontier->LevelAnim) frontier->LevelAnim->Play();
  if (frontier->LevelButton) frontier->LevelButton->SetActive(true);
  return frontier;
}

void MapManager::CountCollectedBoxes() {
  CollectedBoxes = 0;
  for (size_t i = 1; i < rewardbox.size(); ++i) {
    RewardBox* box = rewardbox[i].get();
    if (!box) continue;
    box->Collected = Prefs::GetInt(keys::CollectedKey(static_cast<int>(i)), box->Collected);
    if (box->Collected == 1) ++CollectedBoxes;
  }
}

void MapManager::ScrollToFrontier() {
  if (CurrentLevel <= kScrollFromLevel || !Scroller) return;
  // The content moves down by the shift, which brings the frontier into view.
  const auto shift = static_cast<float>(ScrollShift(CurrentLevel, BoxesBelowFrontier()));
  float y = Scroller->contentOffset.y - shift;
  // Never past the top of the map: a frontier beyond the last level (or a damaged one) shows
  // the map's end rather than empty space.
  const auto* view = Scroller->GetComponent<engine::RectTransform>();
  const float extent = Scroller->contentSize.y - (view ? view->rect().height : 0.0f);
  if (Scroller->contentSize.y > 0 && extent > 0 && y < -extent) y = -extent;
  Scroller->contentOffset = {0, y};
}

void MapManager::UnlockEndlessRun() {
  if (CurrentLevel < kEndlessUnlockLevel) {
    if (EndlessRun) EndlessRun->SetActive(false);
  } else if (EnlessRunButtonFirstActive == 0) {
    EnlessRunButtonFirstActive = 1;
    Prefs::SetInt(keys::EnlessRunButtonFirstActive, EnlessRunButtonFirstActive);
    Play(EndlessRunButtonAnim, "EndlessButton");
  }
}

void MapManager::UnlockSkins() {
  if (CurrentLevel < kSkinsUnlockLevel) {
    if (SkinsButton) SkinsButton->SetActive(false);
    if (DailyRewardButtonObject) DailyRewardButtonObject->SetActive(false);
    if (AdsRewardBoxObject) AdsRewardBoxObject->SetActive(false);
  } else if (SkinButtonFirstActive == 0) {
    SkinButtonFirstActive = 1;
    Prefs::SetInt(keys::SkinButtonFirstActive, SkinButtonFirstActive);
    Play(SkinButtonAnim, "SkinButton");
  }
}

void MapManager::Start() {
  if (FirstLaunch != 0 || FirstLaunchControl::OverallPoints != 0) return;
  // The skins panel loads these when it is part of the menu; read them here as well so that the
  // grant never counts skin 0 twice.
  auto& owned = SkinController::AvalibleSkin;
  if (owned.empty()) owned.push_back(0);
  owned[0] = Prefs::GetInt(keys::AvalibleSkinKey(0), owned[0]);
  SkinController::TotalReceivedSkins =
      Prefs::GetInt(keys::TotalReceivedSkins, SkinController::TotalReceivedSkins);
  if (owned[0] != 1) {
    engine::StoreTransaction grant;
    owned[0] = 1;
    SkinController::TotalReceivedSkins += 1;
    Prefs::SetInt(keys::AvalibleSkinKey(0), owned[0]);
    Prefs::SetInt(keys::TotalReceivedSkins, SkinController::TotalReceivedSkins);
  }
  StartCoroutine(LoadTutorial());
}

// The tutorial is level 1, launched like any other level after a 0.4 second pause.
engine::Routine MapManager::LoadTutorial() {
  co_await engine::Wait(0.4);
  if (levelSettings.size() > 1)
    if (LevelSettings* first = levelSettings[1].get()) first->LoadLevel();
  Analytics::TutoroalStarted();
}

// Keeps the better of the stored and the new result, and advances the frontier on a win. It
// touches only statics and the store, so it needs no live map.
void MapManager::ChangeLevelState(int level, int code) {
  // Element 0 and anything past the list are no level; result codes run 1..7.
  if (level < 1 || static_cast<size_t>(level) >= levelSettingsStatic.size()) return;
  if (code < 1 || code > 7) return;
  LastResultCode = code;
  LevelEntry& entry = levelSettingsStatic[static_cast<size_t>(level)];
  const std::string key = keys::RecivedStarsKey(entry.LevelValue);
  // The stored key takes precedence over the entry's copy, which is only a default; that is why
  // the copy need not be updated after a merge.
  const int stored = Prefs::GetInt(key, entry.ReceivedStars);
  OldReceivedStars = stored;

  // -1 means that the stored result stands and nothing is written.
  int merged = -1;
  if (stored > 4) {
    // Crowned: the crown stays while the stars improve. A result is crowned only on a level
    // with no stored result, so compare star counts to keep the code within 5..7.
    const int stars = code > 4 ? code - 3 : code;
    // Both sides are on the uncrowned scale 2..4. Stored 5 with result 4 compares 4 > 2 and stores
    // 7; stored 6 with result 3 compares 3 > 3 and changes nothing.
    if (stars > stored - 3) merged = stars + 3;
  } else if (stored < code) {
    merged = code;
  }
  if (merged >= 0) {
    // The level object is updated only while the menu is loaded; from a run scene the reference is
    // null and only the store is written.
    if (LevelSettings* object = entry.level.get()) object->ReceivedStars = merged;
    Prefs::SetInt(key, merged);
  }

  // Code 1 is stored but does not unlock the next level. Replaying an earlier level never moves
  // the frontier.
  if (code >= 2 && level == CurrentLevel) {
    CurrentLevel = level + 1;
    Prefs::SetInt(keys::CurrentLevel, CurrentLevel);
  }
}

void MapManager::Update() {
  // Box 0 does not glide, and BoxNumber 0 also means that no map box is open.
  if (RewardBox::BoxNumber < 1 || static_cast<size_t>(RewardBox::BoxNumber) >= rewardbox.size())
    return;
  RewardBox* box = rewardbox[static_cast<size_t>(RewardBox::BoxNumber)].get();
  if (!box) return;
  const engine::Vector3 at = mapspace::WorldPosition(*box->gameObject());
  // Each frame covers a share of the remaining distance, about a twentieth at 60 frames per
  // second, so the box slows down as it nears the target.
  mapspace::SetWorldPosition(*box->gameObject(),
                             engine::Vector3::Lerp(at, end, engine::Time::deltaTime() * 3));
}

void MapManager::SetEntries(bool on) {
  const Color tint = on ? Color::white() : Color(0.12f, 0.12f, 0.12f);
  // Without a separate picture, the button's own image is tinted instead.
  auto entry = [&](const engine::Ref<engine::Button>& button, engine::Image* image) {
    if (engine::Button* b = button.get()) {
      b->interactable = on;
      if (!image) image = b->GetComponent<engine::Image>();
    }
    if (image) image->color = tint;
  };
  entry(SkinButton, SkinButtonImage.get());
  entry(EndlessRunButton, EndlessRunButtonImage.get());
  entry(DailyRewardButton, nullptr);
  entry(AdsRewardBoxButton, nullptr);
}

void MapManager::OpenRewardBox(int box) {
  if (box < 0 || static_cast<size_t>(box) >= rewardbox.size()) return;
  RewardBox* opened = rewardbox[static_cast<size_t>(box)].get();
  // A box is paid once an opening: a second tap before the claim does nothing.
  if (!opened || opened->Open) return;
  // All map boxes are dimmed first; the one being opened is restored below. The daily box is not
  // part of this loop.
  for (size_t i = 1; i < rewardbox.size(); ++i)
    if (RewardBox* b = rewardbox[i].get()) b->Dim();
  ValuesUpdate::StartAnim = false;

  SetEntries(false);
  if (engine::Animation* a = AdsRewardAnimation.get()) a->Stop();
  // Stopping the animation could leave the button tilted, so its rotation is reset.
  if (engine::Button* b = AdsRewardBoxButton.get())
    b->transform()->localRotation = engine::Quaternion::identity();
  for (const auto& picture : AdsRewardBoxImages)
    if (engine::GameObject* p = picture.get()) p->SetActive(false);

  // Only a map box needs a glide target; an opening of the daily box skips this.
  if (!RewardBox::DailyBoxRecieved) {
    opened->Undim();
    end = opened->end;
  }
  opened->Collect(box);
}

void MapManager::ClaimRewardBox() {
  const auto number = static_cast<size_t>(RewardBox::BoxNumber);
  if (!RewardBox::DailyBoxRecieved && number >= 1 && number < rewardbox.size()) {
    if (RewardBox* box = rewardbox[number].get()) {
      box->CloseBox();
      if (box->Cap) box->Cap->gameObject()->SetActive(false);
      RewardBox::BoxNumber = 0;
      box->SkinRecieved = false;
    }
    // A box that came while this one was open opens now, as after the daily box.
    if (Menu* m = menu.get(); m && Menu::InGameRewardBoxRecived > 0) m->ReCheck();
  }

  SetEntries(true);
  for (size_t i = 1; i < rewardbox.size(); ++i)
    if (RewardBox* b = rewardbox[i].get()) b->Undim();
  if (Menu::AdsRewardBoxCount > 0) Play(AdsRewardAnimation, "AdsRewardBox");
  for (const auto& picture : AdsRewardBoxImages)
    if (engine::GameObject* p = picture.get()) p->SetActive(true);
  if (Menu* m = menu.get()) m->UpdateAdsCounts();
}

void MapManager::OpenDailyRewardBox() {
  if (RewardBox::DailyBoxRecieved) OpenRewardBox(0);
}

void MapManager::ShowVideoAds() {
  if (Menu::AdsRewardBoxCount > 0)
    if (AdsMain* ads = AdsMain::initialize.get()) ads->ShowRewardedVideo(AdsMain::kRewardBox);
}

void MapManager::OpenAdsRewardBox() {
  engine::StoreTransaction opening;
  Menu::AdsRewardBoxCount -= 1;
  Prefs::SetInt(keys::AdsRewardBoxCount, Menu::AdsRewardBoxCount);
  // The counter on the gift follows, as after every change of the allowance.
  if (Menu* m = menu.get()) m->UpdateAdsCounts();
  if (BoxInUse()) {
    // The box is owed like one won in a run: it opens after the claim of the one in use.
    Menu::InGameRewardBoxRecived += 1;
    Prefs::SetInt(keys::InGameRewardBoxRecived, Menu::InGameRewardBoxRecived);
  } else {
    RewardBox::DailyBoxRecieved = true;
    if (engine::GameObject* box = RewardBox0.get()) box->SetActive(true);
    OpenRewardBox(0);
  }
  Analytics::RewardBoxAds();
}

bool MapManager::BoxInUse() const {
  for (const auto& ref : rewardbox)
    if (const RewardBox* box = ref.get(); box && box->Open) return true;
  // The flag outlives its scene; box 0 shown is what says a box waits in this one.
  const engine::GameObject* daily = RewardBox0.get();
  return RewardBox::DailyBoxRecieved && daily && daily->activeSelf();
}

void MapManager::ResetProgress() {
  engine::StoreTransaction reset;
  Prefs::DeleteAll();
  FirstLaunchControl::OverallPoints = 1000;
  Prefs::SetInt(keys::OverallPoints, FirstLaunchControl::OverallPoints);
}

// Awake passes the current statics as defaults to the store, so a leftover value would reappear as
// progress when a key is missing.
void MapManager::ResetStatics() {
  levelSettingsStatic = {};
  CurrentLevel = 1;
  FirstLaunch = 0;
  OldReceivedStars = 0;
  LastResultCode = 0;
}
