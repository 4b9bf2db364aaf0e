// The shop: lives for currency and for an advert on the menu's and the run's lives panels, the
// currency advert offer, and bonuses bought beside the level start panel's allocation rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/Scenes.h"
#include "engine/anim/Animation.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/core/Player.h"
#include "game/core/ReviveHint.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Score.h"
#include "game/meta/BonusesPower.h"
#include "game/meta/BuyBonus.h"
#include "game/meta/BuyLives.h"
#include "game/meta/FirstLaunchControl.h"
#include "game/meta/Keys.h"
#include "game/meta/LevelPanel.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/MapManager.h"
#include "game/meta/Menu.h"
#include "game/meta/OfferLook.h"
#include "tests/game/WalletFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Prefs;

// Stored values go in before scene 1 boots, because the menu under test takes its totals from the
// store as at a real launch. Tests then act by object name through the buttons and compare the
// screen, the static totals and the stored keys.
class ShopTest : public WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    Prefs::SetInt(keys::CurrentLevel, 1);
  }
  // The advert counts default to 3, so a test that is not about adverts finds them on offer;
  // passing 0 gives the spent state.
  void BootMenu(int currency, int lives, int livesAdverts = 3, int currencyAdverts = 3) {
    Prefs::SetInt(keys::TotalCurrency, currency);
    Prefs::SetInt(keys::TotalLives, lives);
    Prefs::SetInt(keys::AdsLivesCount, livesAdverts);
    Prefs::SetInt(keys::AdsCurrencyCount, currencyAdverts);
    Game::GameStart = false;  // on the menu, no run in progress
    BootScene(1);
  }
  bool On(const char* name) { return ButtonOf(name)->interactable; }
  // The extra frame after the press lets the opened panel run before a test reads its offers.
  void Open(const char* counter) {
    Press(counter);
    runtime.Step();
  }
};

// Traced: 98 + 5 = 103 lives and 500 - 450 = 50 currency. A total of 98 still sells although the
// purchase carries it past a hundred. The advert costs no currency and goes off too, so the number
// of lives closes the offers and not just the thin wallet.
TEST_F(ShopTest, AtNinetyEightLivesAFiveLifeOfferSellsAndThenEveryOfferIsOff) {
  BootMenu(500, 98);
  Open("LivesCounter");
  EXPECT_TRUE(On("LivesOffer2"));  // 5 lives for 450
  EXPECT_TRUE(On("AdvertLives"));
  EXPECT_FALSE(On("LivesOffer3")) << "1000 is out of reach";
  Press("LivesOffer2");
  EXPECT_EQ(Menu::TotalLives, 103);
  EXPECT_EQ(Menu::TotalCurrency, 50);
  EXPECT_EQ(Prefs::GetInt(keys::TotalLives, 0), 103);
  EXPECT_EQ(Prefs::GetInt(keys::TotalCurrency, 0), 50);
  for (const char* offer : {"LivesOffer1", "LivesOffer2", "LivesOffer3", "AdvertLives"}) {
    EXPECT_FALSE(On(offer)) << offer;
    EXPECT_EQ(Find(offer)->GetComponent<engine::Image>()->color, kUnavailableOffer) << offer;
  }
  EXPECT_EQ(Menu::menu->TxtLives.front()->text, "103") << "the top bar";
  // A stale press charges nothing.
  Find("LivesOffer1")->GetComponent<BuyLives>()->BuyLive();
  // BuyLive was called directly, past the button's interactable flag, so the component itself has
  // to refuse; relying on the greyed button would let a late press through.
  EXPECT_EQ(Menu::TotalCurrency, 50);
}

// The boundary case: a purse of 300 against a price of 300 must sell, leaving 300 - 300 = 0
// currency and 3 + 3 = 6 lives.
TEST_F(ShopTest, ThePriceExactlySpentLeavesNothing) {
  BootMenu(300, 3);
  Open("LivesCounter");
  Press("LivesOffer1");
  EXPECT_EQ(Menu::TotalCurrency, 0);
  EXPECT_EQ(Menu::TotalLives, 6);
  // The default of -1 tells a stored zero from a key that was not written.
  EXPECT_EQ(Prefs::GetInt(keys::TotalCurrency, -1), 0);
  EXPECT_FALSE(On("LivesOffer1"));
  // The currency is shown by a list of labels, and a purchase has to refresh each of them, not
  // just the one on the open panel.
  for (const auto& t : Menu::menu->Txtcurrency) EXPECT_EQ(t->text, "0");
}

// Both advert counts start at 0. The image and animation pointers are taken once and read again
// after the refill, so the same offer object has to be restyled in place when the panel reopens.
TEST_F(ShopTest, SpentAdvertOffersAreGreyStillAndOffUntilTheRefillAndACheck) {
  BootMenu(0, 3, 0, 0);
  Open("CurrencyCounter");
  GameObject* offer = Find("AdvertCurrency");
  const auto* image = offer->GetComponent<engine::Image>();
  const auto* anim = offer->GetComponent<engine::Animation>();
  EXPECT_EQ(image->color, kUnavailableOffer);
  EXPECT_FALSE(On("AdvertCurrency"));
  EXPECT_FALSE(anim->isPlaying());
  Press("AdvertCurrency");
  EXPECT_TRUE(ads.shows.empty());

  Menu::menu->AdsRewardsCountReset();
  EXPECT_FALSE(On("AdvertCurrency")) << "the refill alone does not switch it on";
  Press("CurrencyShopClose");
  Open("CurrencyCounter");  // opening the panel checks its offers
  EXPECT_TRUE(On("AdvertCurrency"));
  EXPECT_NE(image->color, kUnavailableOffer);
  EXPECT_TRUE(anim->isPlaying());
  Press("AdvertCurrency");
  // Exactly one show also proves that the earlier press on the disabled offer queued nothing.
  EXPECT_EQ(ads.shows.size(), 1u);
}

// Here the totals are set as statics, since the run is entered through DieInARun and not through
// BootMenu.
TEST_F(ShopTest, LivesBoughtOnTheRunsLivesPanelRefreshTheRunAndLetTheRevivePass) {
  Menu::TotalLives = 0;
  Menu::TotalCurrency = 300;
  DieInARun();
  Press("ReviveLives");  // no lives: the lives panel opens
  // Long enough for the panel's opening to finish, which the full scale of 1 on the next line
  // confirms.
  runtime.RunSeconds(0.4);
  EXPECT_FLOAT_EQ(Find("LivesPanel")->transform()->localScale.x, 1);
  EXPECT_TRUE(On("LivesOffer1")) << "checked as the panel opened";
  // The second offer costs 450, more than the 300 in the purse.
  EXPECT_FALSE(On("LivesOffer2"));
  const ReviveHint* says = Find("LivesPanel")->GetComponent<ReviveHint>();
  ASSERT_NE(says, nullptr);
  EXPECT_EQ(says->title->text, "Not enough lives");
  EXPECT_EQ(says->hint->text, "");
  Press("LivesOffer1");
  EXPECT_EQ(Menu::TotalLives, 3);
  EXPECT_EQ(Label("Lives"), "3");
  EXPECT_EQ(Label("Currency"), "0");
  // One life is the price of a revive and three are held; the revive at the end takes that one, 3
  // - 1 = 2.
  EXPECT_EQ(Label("LivesPrice"), "1/3");
  // Buying does not revive; the panel now says the lives pay and how to revive.
  runtime.Step();
  EXPECT_TRUE(Coin::isDeath);
  EXPECT_EQ(says->title->text, "Enough lives now");
  EXPECT_EQ(says->hint->text, "Close, then tap the heart to revive");
  Press("LivesPanelClose");
  Press("ReviveLives");
  EXPECT_FALSE(Coin::isDeath);
  EXPECT_EQ(Menu::TotalLives, 2);
}

TEST_F(ShopTest, ABonusBoughtOnTheLevelPanelJoinsTheStockAndIsStored) {
  EXPECT_EQ(BuyBonus::Price(0), BonusesPower::WBCostValue);
  EXPECT_EQ(BuyBonus::Price(1), BonusesPower::SDCostValue);
  EXPECT_EQ(BuyBonus::Price(2), BonusesPower::X2CostValue);
  // Stored before the boot so that the menu starts with one white ball in stock.
  Prefs::SetInt(keys::WBonusCount, 1);
  BootMenu(300, 3);
  MapManager* map = Find("MapManager")->GetComponent<MapManager>();
  LevelSettings* level = map->levelSettings[1].get();
  LevelPanel* panel = level->levelpanel.get();
  // The panel is still closed here, so inactive children are included. The offers' buttons are not
  // read until the panel has opened, because they are set up at that moment.
  auto offers = panel->gameObject()->GetComponentsInChildren<BuyBonus>(true);
  ASSERT_EQ(offers.size(), 3u);
  level->LevelButton->GetComponent<engine::Button>()->Click();
  for (BuyBonus* o : offers) {
    ASSERT_TRUE(o->button) << "set up when the panel first opened";
    EXPECT_TRUE(o->button->interactable);
  }

  panel->OneMoreBonus(0);  // the one white ball in stock goes into the run
  offers[0]->button->Click();
  // Stock went 1 to 0 when the ball joined the run, and the purchase brings it back to 1. The
  // stored count is stock plus the balls placed in the run, 1 + 1 = 2, so a ball set aside for a
  // run is not lost from the store.
  EXPECT_EQ(Menu::TotalBonusCount[0], 1);
  EXPECT_EQ(LevelSettings::UsedBonusCount[0], 1);
  EXPECT_EQ(Prefs::GetInt(keys::WBonusCount, 0), 2) << "every white ball the player owns";
  EXPECT_EQ(Prefs::GetInt(keys::TotalCurrency, 0), 150);
  EXPECT_EQ(panel->TotalBonusCountText[0]->text, "1");
  EXPECT_TRUE(panel->MoreButton[0]->interactable);
  // The first purchase took 150 of the 300, and this one takes the other 150, which leaves all
  // three offers unaffordable.
  offers[2]->button->Click();
  EXPECT_EQ(Prefs::GetInt(keys::X2BonusCount, 0), 1);
  EXPECT_EQ(Menu::TotalCurrency, 0);
  EXPECT_EQ(Menu::menu->Txtcurrency.front()->text, "0");
  for (BuyBonus* o : offers) {
    EXPECT_FALSE(o->button->interactable) << o->kind;
    EXPECT_EQ(o->image->color, BuyBonus::kUnaffordable);
  }
  offers[1]->Buy();  // a stale press buys nothing
  EXPECT_EQ(Menu::TotalBonusCount[1], 0);

  // Each opening of the panel checks the prices again.
  for (int currency : {149, 150}) {
    // 149 is one short of the price and 150 meets it exactly.
    Menu::TotalCurrency = currency;
    // The window is hidden directly, without the close button, so that the next click on the level
    // counts as a new opening.
    panel->gameObject()->transform()->Find("Window")->gameObject()->SetActive(false);
    level->LevelButton->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(offers[1]->button->interactable, currency == 150) << currency;
  }
}

}  // namespace
