/*
 * Runs a rewarded video from request to payout. ShowRewardedVideo checks the allowance and stores
 * the kind in RewardType; the service then calls back at the start and the end, and a finished
 * video leads to Pay. Pay credits the wallet or calls the game or map, then refreshes whichever
 * panels the current scene has. Missing panels are skipped, so a scene need not supply them all.
 * Notices run as two coroutines that share alfa and NoticeFading.
 */
#include "game/services/AdsMain.h"

#include <string>

#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/meta/BuyCurrency.h"
#include "game/meta/BuyLives.h"
#include "game/meta/Keys.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "game/meta/Prices.h"
#include "game/meta/SkinController.h"
#include "game/meta/Wallet.h"
#include "game/presentation/Notice.h"
#include "game/services/Analytics.h"

using engine::Prefs;

namespace {

constexpr engine::Color kSpentX2{0.3f, 0.3f, 0.3f, 1};

// Fetched afresh on every call, so a service installed later is the one used.
engine::AdvertService& Service() {
  return engine::Services::adverts();
}

void InitializeService() {
  Service().Initialize(engine::Services::config().advertGameId, /*testMode=*/false);
}

}  // namespace

void AdsMain::Awake() {
  AdsMain* serving = initialize.get();
  if (!serving) {
    // The first of the process: the service's one listener, for good.
    initialize = this;
    // Kept apart because Notice writes other words, such as kClosedEarly, into this same text.
    if (const engine::Text* words = AdsNotReadyText.get()) notReadyWords_ = words->text;
    Service().AddListener(this);
    if (!Service().IsInitialized()) InitializeService();
    engine::DontDestroyOnLoad(gameObject());
    return;
  }
  // A repeated Awake on the serving instance has nothing to hand over.
  if (serving == this) return;
  serving->TakeSceneFields(*this);
  // The serving instance stays the only listener (of the service installed now); a service that
  // did not start gets another chance with every scene.
  Service().AddListener(serving);
  if (!Service().IsInitialized()) InitializeService();
}

// Copies the references even when they are null, so none goes on naming an earlier scene's panel.
// The saved words change only if the new scene has a notice text. Runtime state such as RewardType
// and NoticeFading stays with the serving instance.
void AdsMain::TakeSceneFields(const AdsMain& scene) {
  X2Button = scene.X2Button;
  X2ButtonAnim = scene.X2ButtonAnim;
  CloseButtonAnim = scene.CloseButtonAnim;
  rewardtext = scene.rewardtext;
  menu = scene.menu;
  skinController = scene.skinController;
  buyLives = scene.buyLives;
  AdsLives = scene.AdsLives;
  AdsCurrency = scene.AdsCurrency;
  mapManager = scene.mapManager;
  AdsNotReadyPanel = scene.AdsNotReadyPanel;
  AdsNotReadyText = scene.AdsNotReadyText;
  RewardLine = scene.RewardLine;
  if (const engine::Text* words = AdsNotReadyText.get()) notReadyWords_ = words->text;
}

bool AdsMain::AllowanceLeft(int rewardKind) {
  switch (rewardKind) {
    case kCurrency:
      return Menu::AdsCurrencyCount > 0;
    case kLife:
      return Menu::AdsLivesCount > 0;
    case kRewardBox:
      return Menu::AdsRewardBoxCount > 0;
    default:
      return true;
  }
}

void AdsMain::ShowRewardedVideo(int rewardKind) {
  // Every entry that offers a video passes here, whichever panel it sits on.
  if (!AllowanceLeft(rewardKind)) return;
  // The callbacks receive only a placement id, so the kind must be stored before Show;
  // OnAdvertStarted and OnAdvertFinished read it from here.
  RewardType = rewardKind;
  if (Service().IsReady(kPlacement)) {
    Service().Show(kPlacement);
    return;
  }
  AdsNotReadyEror();
}

// The coin amount comes from the same constant that Pay credits, so the promise and the payout
// stay equal. An unknown kind gives an empty line.
std::string AdsMain::WhatItPays(int rewardKind) {
  switch (rewardKind) {
    case kRevive:
      return "Watch to the end to revive";
    case kCurrency:
      return "Watch to the end for " + std::to_string(prices::kAdvertCurrency) + " coins";
    case kLife:
      return "Watch to the end for a life";
    case kDoubleDailyReward:
      return "Watch to the end to double your reward";
    case kRewardBox:
      return "Watch to the end for a reward box";
    default:
      return "";
  }
}

void AdsMain::OnAdvertStarted(std::string_view /*placementId*/) {
  engine::Time::timeScale = 0;
  if (engine::Text* line = RewardLine.get()) {
    line->Set(WhatItPays(RewardType));
    line->gameObject()->SetActive(true);
  }
}

// An advert of another placement only hides the line and restarts time. For kPlacement, Finished
// pays and Skipped shows the notice; another result does neither.
void AdsMain::OnAdvertFinished(std::string_view placementId, engine::ShowResult result) {
  if (engine::Text* line = RewardLine.get()) line->gameObject()->SetActive(false);
  if (placementId == kPlacement) {
    if (result == engine::ShowResult::Finished) Pay(RewardType);
    // Closed early the video pays nothing; the player is told so.
    if (result == engine::ShowResult::Skipped) Notice(kClosedEarly);
  }
  // Whatever the result, the game never stays frozen after an advert.
  engine::Time::timeScale = 1;
}

void AdsMain::Pay(int rewardKind) {
  // The payout and the allowance it spends are kept together.
  engine::StoreTransaction payout;
  switch (rewardKind) {
    case kRevive:
      if (Game* game = Game::game.get()) game->RewiveAd();
      Analytics::RevivedAds();
      break;
    case kCurrency:
      wallet::Add(wallet::Purse::kCurrency, prices::kAdvertCurrency, "advert:currency");
      if (Menu* m = Menu::menu.get()) m->UpdateCurrency();
      Analytics::CurrencyAds();
      if (BuyLives* offer = buyLives.get(); offer && offer->Awaked) offer->ReCheck();
      // The allowance drops at payout and not at the request, so a video that was closed early
      // costs nothing: a count of 3 stays 3 after Skipped and becomes 2 after Finished. The new
      // count is stored before the panels are refreshed.
      Menu::AdsCurrencyCount -= 1;
      Prefs::SetInt(keys::AdsCurrencyCount, Menu::AdsCurrencyCount);
      if (BuyCurrency* offer = AdsCurrency.get()) offer->ReCheck();
      if (Menu* m = menu.get()) m->UpdateAdsCounts();
      if (SkinController* skins = skinController.get()) skins->CheckCurrency();
      break;
    case kLife:
      wallet::Add(wallet::Purse::kLives, prices::kAdvertLives, "advert:lives");
      // During a run the lives are refreshed through Game, otherwise through the menu, if there is
      // one.
      if (Game::GameStart) {
        if (Game* game = Game::game.get()) game->UpdateValues();
      } else if (Menu* m = Menu::menu.get()) {
        m->UpdateLives();
      }
      Menu::AdsLivesCount -= 1;
      Prefs::SetInt(keys::AdsLivesCount, Menu::AdsLivesCount);
      if (BuyLives* offer = buyLives.get(); offer && offer->Awaked)
        if (BuyLives* advertOffer = AdsLives.get()) advertOffer->ReCheck();
      if (Menu* m = menu.get()) m->UpdateAdsCounts();
      Analytics::LiveAds();
      break;
    case kDoubleDailyReward:
      PayDoubledDailyReward();
      break;
    case kRewardBox:
      if (MapManager* map = mapManager.get()) map->OpenAdsRewardBox();
      break;
    default:
      break;  // any other kind pays nothing
  }
}

// Relies on Day, rewardvalue and unit being set before the video was requested. The amount
// credited depends on Day alone, while the message doubles rewardvalue: with Day 1 and rewardvalue
// 300, the wallet gains 300 here and the text says 600. The wallet source carries the day, as in
// "advert:daily:1".
void AdsMain::PayDoubledDailyReward() {
  Menu* m = menu.get();
  const std::string source = "advert:daily:" + std::to_string(Day);
  auto addCurrency = [m, &source](int amount) {
    wallet::Add(wallet::Purse::kCurrency, amount, source);
    if (m) m->UpdateCurrency();
  };
  auto addLives = [m, &source](int amount) {
    wallet::Add(wallet::Purse::kLives, amount, source);
    if (m) m->UpdateLives();
  };
  switch (Day) {
    case 1:
      addCurrency(300);
      break;
    case 2:
      addLives(2);
      break;
    case 4:
      addCurrency(600);
      break;
    case 5:
      addLives(4);
      break;
    default:
      break;  // the other days' rewards are not doubled
  }
  if (engine::Text* text = rewardtext.get())
    text->text = "You got " + std::to_string(2 * rewardvalue) + " " + unit + "!";
  // The button is switched off and greyed once the doubling is paid, so it cannot be pressed for a
  // second one.
  if (engine::Button* button = X2Button.get()) {
    button->interactable = false;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = kSpentX2;
  }
  if (engine::Animation* anim = X2ButtonAnim.get()) anim->Stop();
  if (engine::Animation* anim = CloseButtonAnim.get()) anim->Play();
  Analytics::DoubleRewardsAds(Day);
}

void AdsMain::AdsNotReadyEror() {
  Notice(notReadyWords_);
}

// While a fade is running the words stay as they are and NoticeFadeIn returns at once, so a second
// notice is dropped instead of replacing the first halfway.
void AdsMain::Notice(std::string_view words) {
  if (engine::Text* t = AdsNotReadyText.get(); t && !NoticeFading) t->Set(words);
  StartCoroutine(NoticeFadeIn());
}

void AdsMain::AdsNotReadyErorShowed() {
  StartCoroutine(NoticeFadeOut());
}

float AdsMain::NoticeAlpha(bool panel) const {
  if (panel) return notice::Alpha(AdsNotReadyPanel.get(), alfa);
  return notice::Alpha(AdsNotReadyText.get(), alfa);
}

// Raises alfa by 0.05 every 0.025 seconds, about twenty steps or half a second from clear to
// opaque. The loop ends as soon as either the panel or the text is opaque. NoticeFading stays set
// through the 1.5 second hold as well, which keeps other notices out.
engine::Routine AdsMain::NoticeFadeIn() {
  if (NoticeFading) co_return;
  alfa = 0;
  NoticeFading = true;
  while (NoticeAlpha(true) < 1 && NoticeAlpha(false) < 1) {
    notice::SetAlpha(AdsNotReadyPanel.get(), AdsNotReadyText.get(), alfa);
    alfa += 0.05f;
    co_await engine::Wait(0.025);
  }
  co_await engine::Wait(1.5);
  // Must be cleared before the next call: NoticeFadeOut gives up at once while the flag is set,
  // and the notice would stay on screen.
  NoticeFading = false;
  AdsNotReadyErorShowed();
}

// The mirror of the fade in, from 1 down in steps of 0.05 until the panel or the text is clear.
// Clearing the flag at the end lets the next notice start.
engine::Routine AdsMain::NoticeFadeOut() {
  if (NoticeFading) co_return;
  alfa = 1;
  NoticeFading = true;
  while (NoticeAlpha(true) > 0 && NoticeAlpha(false) > 0) {
    notice::SetAlpha(AdsNotReadyPanel.get(), AdsNotReadyText.get(), alfa);
    alfa -= 0.05f;
    co_await engine::Wait(0.025);
  }
  NoticeFading = false;
}

void AdsMain::ResetStatics() {
  Day = 0;
  rewardvalue = 0;
  unit = {};
}
