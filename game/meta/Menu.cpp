/*
 * Loads the wallet's counts from the store into static values when the menu wakes, then shows them
 * in the scene's texts once Start runs. Reward boxes won in runs are opened one at a time through
 * the map's box 0: Start launches the first, and each claim comes back through ReCheck while some
 * are still pending. The shop notice runs apart from this, as a fade-in that hands over to a
 * fade-out, with FadeRunning keeping a second notice from starting over it.
 */
#include "game/meta/Menu.h"

#include "engine/anim/Animation.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/Time.h"
#include "game/gameplay/Score.h"
#include "game/meta/Keys.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/MapManager.h"
#include "game/meta/RewardBox.h"
#include "game/presentation/Notice.h"
#include "game/services/AdsMain.h"
#include "game/services/Audio.h"

using engine::Color;
using engine::Prefs;

namespace {

void ShowInt(const engine::Ref<engine::Text>& text, int value) {
  if (text) text->SetInt(value);
}

}  // namespace

void Menu::Awake() {
  TotalBonusCount = {0, 0, 0};
  LevelSettings::UsedBonusCount = {0, 0, 0};
  for (int k = 0; k < 3; ++k) TotalBonusCount[k] = Prefs::GetInt(keys::BonusStock[k], 0);

  // Each count is passed as its own default, so a key missing from the store leaves the value in
  // memory as it is: on a fresh store TotalLives stays at 3 and the advert counts at 0.
  AdsCurrencyCount = Prefs::GetInt(keys::AdsCurrencyCount, AdsCurrencyCount);
  AdsLivesCount = Prefs::GetInt(keys::AdsLivesCount, AdsLivesCount);
  AdsRewardBoxCount = Prefs::GetInt(keys::AdsRewardBoxCount, AdsRewardBoxCount);
  TotalCurrency = Prefs::GetInt(keys::TotalCurrency, TotalCurrency);
  TotalLives = Prefs::GetInt(keys::TotalLives, TotalLives);
  Score::HighScore = Prefs::GetInt(keys::HighScore, Score::HighScore);
  InGameRewardBoxRecived = Prefs::GetInt(keys::InGameRewardBoxRecived, InGameRewardBoxRecived);

  engine::Time::targetFrameRate = 60;

  // The first menu of a process starts the music from the top of a track.
  if (!Audio::firstLaunch) {
    Audio::MusicTime = 0;
    Prefs::SetFloat(keys::MusicTime, Audio::MusicTime);
    Audio::firstLaunch = true;
  }
  menu = this;
}

void Menu::Start() {
  UpdateCurrency();
  UpdateLives();
  UpdateAdsCounts();
  ShowInt(HighScore, Score::HighScore);
  // Only one box is started here, even with several pending. The others follow one by one, each
  // after the claim of the box before it.
  if (InGameRewardBoxRecived > 0) {
    if (mapManager && mapManager->SkinsButton) mapManager->SkinsButton->SetActive(true);
    StartCoroutine(RewardBoxOpen());
  }
}

void Menu::UpdateCurrency() {
  for (const auto& t : Txtcurrency) ShowInt(t, TotalCurrency);
}

void Menu::UpdateLives() {
  for (const auto& t : TxtLives) ShowInt(t, TotalLives);
}

void Menu::UpdateAdsCounts() {
  ShowInt(AdsRewardBoxCountText, AdsRewardBoxCount);
  if (MapManager* map = mapManager.get()) {
    engine::Button* button = map->AdsRewardBoxButton.get();
    engine::Image* image = button ? button->GetComponent<engine::Image>() : nullptr;
    if (AdsRewardBoxCount <= 0) {
      if (image) image->color = Color(0.5f, 0.5f, 0.5f, 1);
      if (engine::Animation* anim = map->AdsRewardAnimation.get()) anim->Stop();
      // Stopping the clip can leave the button tilted partway through a swing, so it is set
      // upright again.
      if (button) button->transform()->localRotation = engine::Quaternion::identity();
    } else {
      if (image) image->color = Color::white();
      if (engine::Animation* anim = map->AdsRewardAnimation.get()) anim->Play();
    }
  }
  ShowInt(AdsCurrencyCountText, AdsCurrencyCount);
  ShowInt(AdsLivesCountText, AdsLivesCount);
}

void Menu::AdsRewardsCountReset() {
  AdsRewardBoxCount = 3;
  AdsLivesCount = 3;
  AdsCurrencyCount = 3;
  if (DailyRewardCalendarAccent) DailyRewardCalendarAccent->SetActive(true);
  // The three refilled counts are stored together, so the store never holds a refill of only some
  // of them.
  engine::StoreTransaction refill;
  Prefs::SetInt(keys::AdsCurrencyCount, AdsCurrencyCount);
  Prefs::SetInt(keys::AdsLivesCount, AdsLivesCount);
  Prefs::SetInt(keys::AdsRewardBoxCount, AdsRewardBoxCount);
  UpdateAdsCounts();
}

void Menu::ReCheck() {
  StartCoroutine(ReCheckRewardBox());
}

// Opens no shop: it only fades the not-ready notice in and out.
void Menu::OpenShop() {
  StartCoroutine(ShopNotReadyEror());
}

// Nothing is paid here. This only asks for the video, and does nothing while there is no AdsMain.
void Menu::RewardCurrency() {
  if (AdsMain* ads = AdsMain::initialize.get()) ads->ShowRewardedVideo(AdsMain::kCurrency);
}

void Menu::RewardLives() {
  if (AdsMain* ads = AdsMain::initialize.get()) ads->ShowRewardedVideo(AdsMain::kLife);
}

engine::Routine Menu::RewardBoxOpen() {
  co_await engine::NextFrame();
  // A box open or waiting now keeps the count as it is: its claim starts this again.
  if (mapManager && mapManager->BoxInUse()) co_return;
  // The box taken off the pending count is the box paid out, in one commit.
  engine::StoreTransaction opening;
  InGameRewardBoxRecived -= 1;
  Prefs::SetInt(keys::InGameRewardBoxRecived, InGameRewardBoxRecived);
  if (Box) Box->SetActive(true);
  // Marks box 0 as in use before it opens. RewardBox::CloseDailyBox returns at once while this is
  // false, so without it the claim would not close the box or look for the next one.
  RewardBox::DailyBoxRecieved = true;
  if (mapManager) mapManager->OpenDailyRewardBox();
}

engine::Routine Menu::ReCheckRewardBox() {
  co_await engine::Wait(1);
  // The count is read again after the second's wait, because another opening may have taken the
  // last pending box meanwhile.
  if (InGameRewardBoxRecived > 0) StartCoroutine(RewardBoxOpen());
}

float Menu::NoticeAlpha(bool panel) const {
  if (panel) return notice::Alpha(ShopNotReadyPanel.get(), alfa);
  return notice::Alpha(ShopNotReadyText.get(), alfa);
}

void Menu::SetNoticeAlpha(float a) {
  notice::SetAlpha(ShopNotReadyPanel.get(), ShopNotReadyText.get(), a);
}

engine::Routine Menu::ShopNotReadyEror() {
  if (FadeRunning) co_return;
  alfa = 0;
  FadeRunning = true;
  // The test reads the alpha on show, not the next value in alfa, so the loop ends once full
  // strength has been drawn. At 0.05 a step and 0.025 seconds between steps, the fade takes about
  // half a second.
  while (NoticeAlpha(true) < 1 && NoticeAlpha(false) < 1) {
    SetNoticeAlpha(alfa);
    alfa += 0.05f;
    co_await engine::Wait(0.025);
  }
  co_await engine::Wait(1.5);
  // The flag stays up through the 1.5 seconds of full display, so another tap is ignored. It has
  // to drop before the fade-out starts, which would otherwise see it and return, leaving the
  // notice on screen.
  FadeRunning = false;
  StartCoroutine(ShopNotReadyErorShowed());
}

engine::Routine Menu::ShopNotReadyErorShowed() {
  if (FadeRunning) co_return;
  alfa = 1;
  FadeRunning = true;
  while (NoticeAlpha(true) > 0 && NoticeAlpha(false) > 0) {
    SetNoticeAlpha(alfa);
    alfa -= 0.05f;
    co_await engine::Wait(0.025);
  }
  FadeRunning = false;
}

void Menu::ResetStatics() {
  TotalCurrency = 0;
  // Three, not zero: Awake uses this value as the default when the store has no lives key.
  TotalLives = 3;
  TotalBonusCount = {};
  InGameRewardBoxRecived = 0;
  AdsRewardBoxCount = 0;
  AdsLivesCount = 0;
  AdsCurrencyCount = 0;
}
