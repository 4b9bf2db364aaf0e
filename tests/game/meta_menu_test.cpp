/*
 * Plays the menu against simulated time: the shop notice, the reward boxes waiting to be opened,
 * the advert allowance and the wallet texts. Counts travel from the store into Menu's statics at
 * boot and from there into the texts, so a test stores its values before booting. The timed tests
 * look just before and just after the moment something is due.
 */
#include "engine/anim/Animation.h"
#include "engine/platform/Services.h"
#include "game/meta/Keys.h"
#include "game/meta/RewardBox.h"
#include "tests/game/MetaFixture.h"

namespace {

using engine::Color;

class MenuTest : public MetaTest {
 protected:
  // With FirstLaunch at 1 the tutorial does not start, which would otherwise leave the menu within
  // half a second and cut the timed tests short.
  void SetUp() override {
    MetaTest::SetUp();
    store().SetInt(keys::FirstLaunch, 1);
  }
};

TEST_F(MenuTest, ShopNoticeFadesInHoldsAndFadesOutOnceForManyPresses) {
  BootMenu();
  Menu* m = menu();
  m->OpenShop();
  runtime.RunSeconds(0.1);
  // Pressed again in the middle of the fade: these must neither restart it nor queue another.
  m->OpenShop();
  m->OpenShop();
  const float early = m->ShopNotReadyText->color.a;
  EXPECT_GT(early, 0.1f);
  EXPECT_LT(early, 0.4f);
  runtime.RunSeconds(0.7);  // each step waits at least a frame, so the fade takes ~0.7 s
  EXPECT_GT(m->ShopNotReadyPanel->color.a, 0.99f);
  EXPECT_EQ(m->ShopNotReadyPanel->color.r, 0.0f) << "black backdrop";
  EXPECT_EQ(m->ShopNotReadyText->color.r, 1.0f) << "white words";
  // Now 2.0 s after the first press; the next wait ends at 3.2 s, when the notice has faded out.
  runtime.RunSeconds(1.2);  // still held
  EXPECT_GT(m->ShopNotReadyText->color.a, 0.99f);
  m->OpenShop();  // ignored while shown
  runtime.RunSeconds(1.2);
  // Not compared for equality, since the last fade step may land slightly below zero.
  EXPECT_LE(m->ShopNotReadyText->color.a, 0.0f);
  EXPECT_FALSE(m->FadeRunning);
  runtime.RunSeconds(1);
  EXPECT_LE(m->ShopNotReadyText->color.a, 0.0f) << "the ignored press left nothing behind";
}

TEST_F(MenuTest, PendingRewardBoxesOpenOneAtATime) {
  store().SetInt(keys::InGameRewardBoxRecived, 2);
  // Skins normally unlock at level 3, yet a waiting box makes the entry visible at level 2, as
  // checked after the first frame.
  store().SetInt(keys::CurrentLevel, 2);  // the skins entry is still locked
  runtime.Boot(1);
  runtime.Step();  // first frame: the opening waits one frame
  EXPECT_EQ(Menu::InGameRewardBoxRecived, 2);
  EXPECT_TRUE(map()->SkinsButton->activeSelf());
  runtime.Step();
  EXPECT_EQ(Menu::InGameRewardBoxRecived, 1);
  EXPECT_EQ(store().GetInt(keys::InGameRewardBoxRecived, -1), 1);
  EXPECT_TRUE(menu()->Box->activeSelf());
  EXPECT_TRUE(RewardBox::DailyBoxRecieved);

  // Claiming the box asks the menu to look again; the next one opens a second later.
  runtime.RunSeconds(1.5);  // the opening plays to its end
  RewardBox* daily = map()->rewardbox[0].get();
  ASSERT_TRUE(daily->ClaimButton->activeSelf());
  daily->ClaimButton->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(menu()->Box->activeSelf());
  EXPECT_FALSE(RewardBox::DailyBoxRecieved);
  // 0.9 s is still too early and 1.1 s is past the second, so the two checks bracket the pause.
  runtime.RunSeconds(0.9);
  EXPECT_EQ(Menu::InGameRewardBoxRecived, 1);
  runtime.RunSeconds(0.2);
  EXPECT_EQ(Menu::InGameRewardBoxRecived, 0);
  EXPECT_EQ(store().GetInt(keys::InGameRewardBoxRecived, -1), 0);
  EXPECT_TRUE(menu()->Box->activeSelf());
  // Another look with nothing waiting must not take the count below zero.
  menu()->ReCheck();
  runtime.RunSeconds(1.5);
  EXPECT_EQ(Menu::InGameRewardBoxRecived, 0);
}

TEST_F(MenuTest, AdvertAllowanceGreysTheGiftWhenSpentAndRefillsToThree) {
  // A reward time of now keeps the calendar from refilling the allowance at boot. With no advert
  // counts stored, they read as zero.
  store().SetInt(keys::CurrentLevel, 3);
  // Today's reward is claimed and today's allowance spent.
  store().SetString(keys::LastRewardTime, engine::FormatRoundTrip(engine::Services::clock().Now()));
  store().SetInt(keys::FirstRewardOfTheDayClaimed, 1);
  BootMenu();
  Menu* m = menu();
  // The local pointer hides the member function of the same name, hence this->.
  MapManager* map = this->map();
  auto* gift = map->AdsRewardBoxButton.get();
  // Stands for a gift caught in mid-swing: once its animation stops it must be set upright again,
  // or it would stay tilted.
  gift->transform()->localRotation = engine::Quaternion::Euler(0, 0, 20);
  m->UpdateAdsCounts();
  EXPECT_EQ(gift->GetComponent<engine::Image>()->color, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_FALSE(map->AdsRewardAnimation->isPlaying());
  EXPECT_EQ(gift->transform()->localRotation, engine::Quaternion::identity());
  EXPECT_EQ(m->AdsRewardBoxCountText->text, "0");

  // The refill has to reach the gift, the three texts and the store together.
  m->AdsRewardsCountReset();
  EXPECT_EQ(gift->GetComponent<engine::Image>()->color, Color::white());
  EXPECT_TRUE(map->AdsRewardAnimation->isPlaying());
  for (auto* t :
       {m->AdsRewardBoxCountText.get(), m->AdsLivesCountText.get(), m->AdsCurrencyCountText.get()})
    EXPECT_EQ(t->text, "3");
  EXPECT_TRUE(m->DailyRewardCalendarAccent->activeSelf());
  for (auto key : {keys::AdsCurrencyCount, keys::AdsLivesCount, keys::AdsRewardBoxCount})
    EXPECT_EQ(store().GetInt(key, 0), 3);
}

TEST_F(MenuTest, WalletTextsFollowTheStatics) {
  BootMenu();
  Menu* m = menu();
  // Borrows another text as a second lives display, to show that UpdateLives walks the whole list
  // and not just its first entry.
  m->TxtLives.push_back(m->AdsLivesCountText);
  Menu::TotalLives = 9;
  Menu::TotalCurrency = 1234;
  m->UpdateLives();
  m->UpdateCurrency();
  EXPECT_EQ(m->TxtLives[0]->text, "9");
  EXPECT_EQ(m->TxtLives[1]->text, "9");
  EXPECT_EQ(m->Txtcurrency[0]->text, "1234");
}

}  // namespace
