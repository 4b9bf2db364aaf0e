// The rewarded-advert gateway: one listener for the process, the video freezing the game, the
// five reward kinds paid only for a video watched to the end, the not-ready notice, and a later
// scene's panels taking the payouts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/anim/Animation.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/core/Player.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Score.h"
#include "game/meta/BuyCurrency.h"
#include "game/meta/BuyLives.h"
#include "game/meta/BuySkins.h"
#include "game/meta/FirstLaunchControl.h"
#include "game/meta/Keys.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "game/meta/OfferLook.h"
#include "game/meta/SkinController.h"
#include "game/services/AdsMain.h"
#include "game/services/RewardsAds.h"
#include "tests/game/WalletFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Prefs;
using engine::ShowResult;

// The advert service in these tests reports nothing by itself. A press only records the placement
// in ads.shows; the test then sends the start and the end of the video by hand, which lets it look
// at the game between the two.
class AdvertsTest : public WalletTest {
 protected:
  // Counts the events recorded under exactly this name since the list was last cleared. Tests that
  // loop over cases clear it per case, or the counts would add up.
  int Count(const char* event) const {
    int n = 0;
    for (const auto& e : analytics.events) n += e.name == event ? 1 : 0;
    return n;
  }
  // The service shows the video and reports it watched (or not) on later frames.
  void Watch(ShowResult result) {
    // A video must have been asked for before this is called, since the payout depends on the kind
    // the gateway remembers from that request.
    ads.Started();
    EXPECT_EQ(engine::Time::timeScale, 0) << "the video freezes the game";
    // Puts a frame between the two reports, so the payout also has to work after the game has
    // stepped with its time scale at 0.
    runtime.Step();
    ads.Finished(result);
  }
};

// Separates two things that happen at the end of a video: time runs again in all four cases, but
// the revive is paid only when the result is Finished and the placement is the rewarded one.
TEST_F(AdvertsTest, OnlyAReviveVideoWatchedToTheEndRevivesAndEveryEndUnfreezes) {
  struct Case {
    ShowResult result;
    const char* placement;
    bool revives;
  } cases[] = {
      {ShowResult::Finished, "rewardedVideo", true},
      {ShowResult::Skipped, "rewardedVideo", false},
      {ShowResult::Failed, "rewardedVideo", false},
      {ShowResult::Finished, "bannerVideo", false},  // another placement's report
  };
  for (const Case& c : cases) {
    // The reset keeps the services, so the test's advert and analytics objects stay connected from
    // case to case. What they recorded stays too, which is why both lists are cleared by hand
    // below.
    engine::ResetEngine(1, engine::ResetKeeps::kServices);
    // Set after the reset, which would put the number of lives back to its start value.
    Menu::TotalLives = 5;
    DieInARun();
    // Cleared after the death and before the press, so what the lists hold next was caused by the
    // button alone.
    ads.shows.clear();
    analytics.events.clear();
    Press("ReviveAd");
    ASSERT_EQ(ads.shows, std::vector<std::string>{"rewardedVideo"});
    ads.Started();
    EXPECT_EQ(engine::Time::timeScale, 0);
    // In the last case the video did finish, but under another placement name. The gateway must
    // unfreeze the game and still leave the player dead.
    ads.Finished(c.result, c.placement);
    EXPECT_EQ(engine::Time::timeScale, 1) << c.placement;
    EXPECT_EQ(Shown("DeathPanel"), !c.revives) << static_cast<int>(c.result) << c.placement;
    EXPECT_EQ(Coin::isDeath, !c.revives);
    EXPECT_EQ(Count("RivevedForAds"), c.revives ? 1 : 0);
    // The cost is 0 after the reset and becomes 2 with the first revive, paid by advert or not; a
    // refused revive must not raise it.
    EXPECT_EQ(Game::ReviveCost, c.revives ? 2 : 0);
    EXPECT_EQ(Menu::TotalLives, 5) << "an advert revive takes no life";
  }
}

// A playing video says what it pays, and one closed early says that it paid nothing.
TEST_F(AdvertsTest, AVideoSaysWhatItPaysAndAnEarlyCloseThatItPaidNothing) {
  // One case inside a run and one in the menu, because the line has to name the reward of the
  // button that was pressed.
  struct Case {
    bool inRun;
    const char* button;
    const char* pays;
  } cases[] = {{true, "ReviveAd", "Watch to the end to revive"},
               {false, "AdsRewardBox", "Watch to the end for a reward box"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    engine::ResetEngine(1, engine::ResetKeeps::kServices);
    // The new store goes in before the values below are written. They would otherwise land in the
    // previous case's store and be lost with it.
    Prefs::Install(std::make_unique<engine::MemoryStore>());
    Prefs::SetInt(keys::AdsRewardBoxCount, 3);
    Prefs::SetInt(keys::CurrentLevel, 4);
    if (c.inRun)
      DieInARun();
    else
      BootScene(1);
    Press(c.button);
    AdsMain* gateway = AdsMain::initialize.get();
    ASSERT_NE(gateway, nullptr);
    const engine::Text* line = gateway->RewardLine.get();
    ASSERT_NE(line, nullptr);
    // Asking for a video is not enough to show the line; it appears when the service reports the
    // start and goes away with the end, whatever the result.
    EXPECT_FALSE(line->gameObject()->activeInHierarchy());
    ads.Started();
    EXPECT_TRUE(line->gameObject()->activeInHierarchy());
    EXPECT_EQ(line->text, c.pays);
    ads.Finished(ShowResult::Skipped);
    EXPECT_FALSE(line->gameObject()->activeInHierarchy());
    EXPECT_EQ(gateway->AdsNotReadyText->text, AdsMain::kClosedEarly);
    // Samples the notice twice: 0.6 s after the close it is nearly opaque, and 3.6 s after it has
    // gone.
    runtime.RunSeconds(0.6);
    EXPECT_GT(gateway->AdsNotReadyText->color.a, 0.9f) << "the notice fades in";
    runtime.RunSeconds(3);
    EXPECT_LE(gateway->AdsNotReadyText->color.a, 0) << "and out";
  }
  // With no video ready, the notice says so, as before.
  ads.ready = false;
  // The last case of the loop was the menu one, so its scene is still loaded and has this button.
  Press("AdsRewardBox");
  EXPECT_EQ(AdsMain::initialize->AdsNotReadyText->text,
            "No video is ready right now. Try again in a moment.");
}

// The coins can change offers on a panel that is not open. The lives offers are set up and closed
// first, then the video is watched from the currency panel, and both offers must match the new
// wallet and allowance.
TEST_F(AdvertsTest, ACurrencyAdvertPaysStoresAndRechecksTheOffers) {
  struct Case {
    int currency, allowance;
    bool livesOfferOn, advertOfferOn;  // LivesOffer1 costs 300
  } cases[] = {
      {50, 3, false, true},
      {100, 1, true, false},  // the price is now in reach; the last video of the day
  };
  // The first case ends at 50 + 200 = 250 coins, short of the 300 for lives, with 3 - 1 = 2 videos
  // left. The second ends at exactly 300, which must count as enough, with 1 - 1 = 0 videos left,
  // so the advert offer goes off.
  for (const Case& c : cases) {
    engine::ResetEngine(1, engine::ResetKeeps::kServices);
    Prefs::Install(std::make_unique<engine::MemoryStore>());
    analytics.events.clear();
    // Written before the scene boots, because the menu takes its wallet and allowances from the
    // store.
    Prefs::SetInt(keys::TotalCurrency, c.currency);
    Prefs::SetInt(keys::AdsCurrencyCount, c.allowance);
    Prefs::SetInt(keys::AdsLivesCount, 3);
    BootScene(1);
    Press("LivesCounter");  // sets the lives offers up
    runtime.Step();
    // The lives shop is closed before the coins arrive, so its offer has to be rechecked by the
    // payout and not by opening the panel.
    Press("LivesShopClose");
    Press("CurrencyCounter");
    runtime.Step();
    Press("AdvertCurrency");
    Watch(ShowResult::Finished);
    const int after = c.currency + 200;
    EXPECT_EQ(Menu::TotalCurrency, after);
    // The static and the store are checked side by side: a payout kept only in memory would be
    // gone at the next launch.
    EXPECT_EQ(Prefs::GetInt(keys::TotalCurrency, 0), after);
    EXPECT_EQ(Menu::AdsCurrencyCount, c.allowance - 1);
    EXPECT_EQ(Prefs::GetInt(keys::AdsCurrencyCount, 0), c.allowance - 1);
    EXPECT_EQ(Label("Currency"), std::to_string(after)) << "the wallet on the top bar";
    EXPECT_EQ(Find("AdvertCurrency")->GetComponent<engine::Button>()->interactable,
              c.advertOfferOn);
    EXPECT_EQ(Find("LivesOffer1")->GetComponent<engine::Button>()->interactable, c.livesOfferOn);
    EXPECT_EQ(Menu::menu->AdsCurrencyCountText->text, std::to_string(c.allowance - 1));
    EXPECT_EQ(Count("CurrencyBought"), 1);
  }
}

// The payout has to reach the labels of the run scene, where the menu's own labels are not the
// ones on screen.
TEST_F(AdvertsTest, ALivesAdvertInARunUpdatesTheRunsLabels) {
  Prefs::SetInt(keys::AdsLivesCount, 2);
  Menu::AdsLivesCount = 2;
  Menu::TotalLives = 5;
  DieInARun();
  // Guards the setup: if the run had not started, the checks below would not be about a payout
  // inside a run.
  ASSERT_TRUE(Game::GameStart);
  Press("AdvertLives");  // on the run's lives panel
  Watch(ShowResult::Finished);
  EXPECT_EQ(Menu::TotalLives, 6);
  EXPECT_EQ(Prefs::GetInt(keys::TotalLives, 0), 6);
  EXPECT_EQ(Label("Lives"), "6") << "the death panel's wallet";
  // No revive has been bought yet, so the label reads one over the lives in hand, now 5 + 1 = 6.
  EXPECT_EQ(Label("LivesPrice"), "1/6");
  EXPECT_EQ(Menu::AdsLivesCount, 1);
  EXPECT_EQ(Prefs::GetInt(keys::AdsLivesCount, 0), 1);
  EXPECT_EQ(Count("LivesBought"), 1);
}

// The calendar's pop-up as the gateway sees it: the doubling button with its animation, the
// close button's animation and the reward line.
TEST_F(AdvertsTest, DoublingADaysRewardPaysItsDayAndSpendsTheButton) {
  // The last two columns are what the video itself adds, twice the day's amount: day 4 has 300
  // coins and adds 600, day 5 has 2 lives and adds 4. The plain reward is not paid in this test.
  // Box days leave both wallets alone.
  struct Case {
    int day, amount;
    const char* unit;
    int currency, lives;  // added
  } cases[] = {
      {1, 150, "coins", 300, 0}, {2, 1, "lives", 0, 2}, {3, 1, "box", 0, 0},
      {4, 300, "coins", 600, 0}, {5, 2, "lives", 0, 4}, {6, 2, "boxes", 0, 0},
  };
  for (const Case& c : cases) {
    engine::ResetEngine(1, engine::ResetKeeps::kServices);
    Prefs::Install(std::make_unique<engine::MemoryStore>());
    Menu::TotalCurrency = 10;
    Menu::TotalLives = 3;
    analytics.events.clear();
    // Filled in by the scene builder below, which captures them by reference, and valid until the
    // next case resets the engine.
    AdsMain* gateway = nullptr;
    engine::Button* x2 = nullptr;
    Boot([&](engine::Scene& s) {
      GameObject* popup = s.CreateObject("Popup");
      x2 = s.CreateObject("X2", popup->transform())->AddComponent<engine::Button>();
      // The spent button is greyed through its image, so the image must exist for the colour check
      // further down.
      x2->gameObject()->AddComponent<engine::Image>();
      auto pulse = std::make_shared<engine::AnimationClip>("Pulse", 1.0f, true);
      gateway = s.CreateObject("AdsMain")->AddComponent<AdsMain>();
      gateway->X2Button = x2;
      gateway->X2ButtonAnim = x2->gameObject()->AddComponent<engine::Animation>();
      gateway->X2ButtonAnim->AddClip(pulse);
      gateway->X2ButtonAnim->clip = pulse;
      gateway->CloseButtonAnim =
          s.CreateObject("Close", popup->transform())->AddComponent<engine::Animation>();
      // Kept from starting by itself, so that when it plays at the end the payout must have
      // started it. The doubling button's animation is the opposite: it starts with the scene and
      // the payout must stop it.
      gateway->CloseButtonAnim->playAutomatically = false;
      gateway->CloseButtonAnim->AddClip(pulse);
      gateway->CloseButtonAnim->clip = pulse;
      gateway->rewardtext = s.CreateObject("Line")->AddComponent<engine::Text>();
    });
    runtime.Step();
    ASSERT_TRUE(gateway->X2ButtonAnim->isPlaying());
    // The gateway reads the day, amount and unit from these statics when it pays, so they are set
    // before the video is asked for.
    AdsMain::Day = c.day;
    AdsMain::rewardvalue = c.amount;
    AdsMain::unit = c.unit;
    AdsMain::initialize->ShowRewardedVideo(AdsMain::kDoubleDailyReward);
    Watch(ShowResult::Finished);
    EXPECT_EQ(Menu::TotalCurrency, 10 + c.currency) << c.day;
    EXPECT_EQ(Menu::TotalLives, 3 + c.lives) << c.day;
    // The store is new for each case and a day without coins may write nothing to it, so the
    // fallback is the 10 coins the wallet began with.
    EXPECT_EQ(Prefs::GetInt(keys::TotalCurrency, 10), 10 + c.currency);
    EXPECT_EQ(gateway->rewardtext->text,
              "You got " + std::to_string(2 * c.amount) + " " + c.unit + "!");
    EXPECT_FALSE(x2->interactable);
    EXPECT_EQ(x2->GetComponent<engine::Image>()->color, Color(0.3f, 0.3f, 0.3f, 1));
    EXPECT_FALSE(gateway->X2ButtonAnim->isPlaying());
    EXPECT_TRUE(gateway->CloseButtonAnim->isPlaying());
    ASSERT_EQ(Count("DoubleDailyRewardRecieved"), 1);
    // Reads the day from the latest event's first parameter. The assertion above comes first
    // because back() on an empty list is undefined; a parameter of another type would throw here.
    EXPECT_EQ(std::get<int32_t>(analytics.events.back().parameters.at(0).value), c.day);
  }
}

// Follows one notice through its life with a second tap in the middle of the fade-in. The times
// are 0.2, 0.9, 2.2, 3.4 and 4.4 s after the first tap: rising, full, held, gone, and still gone.
TEST_F(AdvertsTest, TwoTapsWithNoVideoReadyFadeOneNoticeAndPayNothing) {
  ads.ready = false;
  Prefs::SetInt(keys::AdsCurrencyCount, 3);
  BootScene(1);
  const int wallet = Menu::TotalCurrency;
  AdsMain* gateway = AdsMain::initialize.get();
  ASSERT_NE(gateway, nullptr);
  engine::Image* backing = gateway->AdsNotReadyPanel.get();
  ASSERT_NE(backing, nullptr);
  EXPECT_FALSE(backing->raycastTarget) << "the notice never takes a tap";
  Press("CurrencyCounter");
  runtime.Step();
  Press("AdvertCurrency");
  runtime.RunSeconds(0.2);
  Press("AdvertCurrency");
  // Read right after the second tap with no frame between. A value between 0.1 and 0.5 shows the
  // fade is still under way and that the tap neither cleared it nor jumped it to full.
  const float early = backing->color.a;
  EXPECT_GT(early, 0.1f);
  EXPECT_LT(early, 0.5f);
  runtime.RunSeconds(0.7);
  EXPECT_GT(backing->color.a, 0.99f);
  // Text and backing must share one alpha, or one of them would stay visible without the other.
  EXPECT_EQ(gateway->AdsNotReadyText->color, Color(1, 1, 1, backing->color.a));
  runtime.RunSeconds(1.3);
  EXPECT_GT(backing->color.a, 0.99f) << "held";
  runtime.RunSeconds(1.2);
  EXPECT_LE(backing->color.a, 0.0f);
  EXPECT_FALSE(gateway->NoticeFading);
  runtime.RunSeconds(1);
  // A second fade started by the second tap would run later than the first, so the extra second
  // gives it time to show itself.
  EXPECT_LE(backing->color.a, 0.0f) << "the second tap left nothing behind";
  EXPECT_TRUE(ads.shows.empty());
  EXPECT_EQ(Menu::AdsCurrencyCount, 3);
  EXPECT_EQ(Menu::TotalCurrency, wallet);
  EXPECT_EQ(gateway->RewardType, AdsMain::kCurrency) << "the kind is remembered";
}

// The gateway outlives the scene it came from, but the panels it pays into do not. When another
// scene brings its own gateway, the first one must take over that scene's panels without
// registering or initializing again.
TEST_F(AdvertsTest, TheFirstGatewayServesForGoodAndPaysIntoTheLatestScenesPanels) {
  // Two scenes, each with its gateway and a currency offer.
  std::vector<BuyCurrency*> offers;
  // Both scenes are built by the same function, so offers[0] belongs to the first and offers[1] to
  // the second. After the load only offers[1] is used, since the first scene's objects are gone.
  auto scene = [&offers](engine::Scene& s) {
    GameObject* offer = s.CreateObject("Offer");
    offer->AddComponent<engine::Image>()->color = Color(0.2f, 0.8f, 0.4f, 1);
    offer->AddComponent<engine::Button>();
    offers.push_back(offer->AddComponent<BuyCurrency>());
    s.CreateObject("AdsMain")->AddComponent<AdsMain>()->AdsCurrency = offers.back();
  };
  engine::SceneManager::Register(3, "First", scene);
  engine::SceneManager::Register(4, "Second", scene);
  // With one video left, a single payout uses up the allowance, and the greyed offer then shows
  // which scene's panel was updated.
  Menu::AdsCurrencyCount = 1;
  runtime.Boot(3);
  runtime.Step();
  AdsMain* first = AdsMain::initialize.get();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(ads.initializations.size(), 1u);
  EXPECT_EQ(ads.initializations[0].gameId, engine::Services::config().advertGameId);
  EXPECT_FALSE(ads.initializations[0].testMode);

  engine::SceneManager::LoadScene(4);
  // The load takes effect in the frame loop, not inside LoadScene, so the frames have to run
  // before the new scene's gateway can be judged.
  runtime.RunFrames(2);
  EXPECT_EQ(AdsMain::initialize.get(), first) << "the first one stays";
  EXPECT_EQ(ads.listenerCount(), 1u);
  EXPECT_EQ(ads.initializations.size(), 1u);
  EXPECT_EQ(first->AdsCurrency.get(), offers[1]);

  first->ShowRewardedVideo(AdsMain::kCurrency);
  Watch(ShowResult::Finished);
  EXPECT_EQ(Menu::AdsCurrencyCount, 0);
  EXPECT_FALSE(offers[1]->thisbutton->interactable) << "the second scene's offer greyed";
  EXPECT_EQ(offers[1]->thisimage->color, kUnavailableOffer);
}

// Covers the callers one by one, without paying, to catch a button wired to the wrong reward; one
// payout at the end then follows the box kind through.
TEST_F(AdvertsTest, EveryOfferAsksTheGatewayForItsOwnKind) {
  Prefs::SetInt(keys::CurrentLevel, 3);
  Prefs::SetInt(keys::AdsCurrencyCount, 1);
  Prefs::SetInt(keys::AdsLivesCount, 1);
  // One box video is enough for both box callers below, because asking does not use up the
  // allowance; only a video watched to the end does.
  Prefs::SetInt(keys::AdsRewardBoxCount, 1);
  BootScene(1);
  Menu* menu = Menu::menu.get();
  MapManager* map = Find("MapManager")->GetComponent<MapManager>();
  struct Case {
    const char* caller;
    std::function<void()> ask;
    int kind;
  } cases[] = {
      {"Menu::RewardCurrency", [menu] { menu->RewardCurrency(); }, AdsMain::kCurrency},
      {"Menu::RewardLives", [menu] { menu->RewardLives(); }, AdsMain::kLife},
      {"the advert box", [this] { Press("AdsRewardBox"); }, AdsMain::kRewardBox},
      {"MapManager::ShowVideoAds", [map] { map->ShowVideoAds(); }, AdsMain::kRewardBox},
  };
  for (const Case& c : cases) {
    ads.shows.clear();
    // Set to a value that is none of the expected kinds, so the kind left by the previous caller
    // cannot pass for this one's.
    AdsMain::initialize->RewardType = -1;
    c.ask();
    EXPECT_EQ(ads.shows.size(), 1u) << c.caller;
    EXPECT_EQ(AdsMain::initialize->RewardType, c.kind) << c.caller;
  }
  // The requests above were never finished. The gateway pays for the kind it was asked for last,
  // which is the box from ShowVideoAds.
  Watch(engine::ShowResult::Finished);  // the advert box opens box 0
  EXPECT_EQ(Menu::AdsRewardBoxCount, 0);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Prefs::GetInt(keys::AdsRewardBoxCount, -1), 0);
  EXPECT_TRUE(map->RewardBox0->activeSelf());
  EXPECT_EQ(Count("AdsRewardBoxRecieved"), 1);
  EXPECT_EQ(menu->AdsRewardBoxCountText->text, "0");
  ads.shows.clear();
  map->ShowVideoAds();
  EXPECT_TRUE(ads.shows.empty()) << "no advert boxes left today";
}

// The currency panel a skin's buy button opens when the wallet is short has a video of its own:
// it keeps to the day's allowance like the shop's, and the coins it pays light up the buy
// buttons they now reach.
TEST_F(AdvertsTest, TheShortOfCoinsVideoKeepsToTheAllowanceAndLightsTheBuyButtons) {
  // The wallet starts empty and the video pays 200, which lies between the two prices of 150 and
  // 300. One payout therefore has to light one buy button and leave the other dim.
  Prefs::SetInt(keys::CurrentLevel, 3);
  Prefs::SetInt(keys::AdsCurrencyCount, 1);
  BootScene(1);
  auto* skins = Find("SkinsPanel")->GetComponent<SkinController>();
  // Finds a buy button by its price, skipping empty slots, and gives null when no skin costs that
  // much. The return type is spelled out because the two returns, a pointer and nullptr, would not
  // agree on one.
  auto seller = [skins](int price) -> BuySkins* {
    for (const auto& b : skins->buyskins)
      if (b && b->Price == price) return b.get();
    return nullptr;
  };
  BuySkins* gem = seller(150);
  BuySkins* cube = seller(300);
  ASSERT_TRUE(gem && cube);
  Press("Skins");
  runtime.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(gem->GetComponent<engine::Image>()->color.a, 0.5f) << "150 is out of reach";
  gem->GetComponent<engine::Button>()->Click();  // too few coins: the currency panel opens
  runtime.RunSeconds(0.5);
  engine::Button* watch = nullptr;
  // The search includes inactive children and goes through the currency panel alone, so a button
  // of the same name elsewhere is not picked up.
  for (engine::Button* b : Find("CurrencyPanel")->GetComponentsInChildren<engine::Button>(true))
    if (b->gameObject()->name == "Watch") watch = b;
  ASSERT_NE(watch, nullptr);
  ASSERT_TRUE(watch->interactable);
  watch->Click();
  ASSERT_EQ(ads.shows.size(), 1u);
  Watch(ShowResult::Finished);
  EXPECT_EQ(Menu::TotalCurrency, 200);
  EXPECT_EQ(Menu::AdsCurrencyCount, 0);
  EXPECT_FLOAT_EQ(gem->GetComponent<engine::Image>()->color.a, 1) << "now affordable";
  EXPECT_FLOAT_EQ(cube->GetComponent<engine::Image>()->color.a, 0.5f);

  // The day's last video is watched: the panel's entry greys, and nothing asks for another.
  cube->GetComponent<engine::Button>()->Click();
  runtime.RunSeconds(0.5);
  EXPECT_FALSE(watch->interactable);
  EXPECT_EQ(watch->GetComponent<engine::Image>()->color, kUnavailableOffer);
  ads.shows.clear();
  // Tries three ways to a video with no allowance left: the greyed button, the menu's method and
  // the gateway itself. The last shows that the limit holds in the gateway too, and not only in
  // the button's state.
  watch->Click();
  Menu::menu->RewardCurrency();
  AdsMain::initialize->ShowRewardedVideo(AdsMain::kCurrency);
  EXPECT_TRUE(ads.shows.empty());
  EXPECT_EQ(Menu::TotalCurrency, 200);
  EXPECT_EQ(Prefs::GetInt(keys::AdsCurrencyCount, -1), 0);
  EXPECT_EQ(Menu::menu->AdsCurrencyCountText->text, "0");
}

// Both calls go straight to the method; no video is involved.
TEST_F(AdvertsTest, ARewardPanelsControlHidesItsCloseButton) {
  RewardsAds* panel = nullptr;
  Boot([&panel](engine::Scene& s) {
    panel = s.CreateObject("RewardPanel")->AddComponent<RewardsAds>();
    panel->CloseButton = s.CreateObject("Close", panel->transform());
  });
  panel->GetRewardDeactivateCloseButton();
  EXPECT_FALSE(panel->CloseButton->activeSelf());
  panel->CloseButton = nullptr;
  // Has no expectation of its own: the test passes this step if the call returns with the pointer
  // null.
  panel->GetRewardDeactivateCloseButton();  // nothing to hide
}

}  // namespace
