// The menu driven through its buttons, as prismroll-sim menu drives it: adverts paid through the
// gateway and the stand-in network, the shop's offers, and the notice when no video is ready.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/tools/MenuActions.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/platform/Services.h"
#include "engine/store/ProgressStore.h"
#include "game/meta/Keys.h"

namespace {

using engine::AdvertBehaviour;
using engine::Prefs;

class MenuActionsTest : public ::testing::Test {
 protected:
  // A player past the tutorial with a day's adverts and 100 currency.
  void SetUp() override {
    Prefs::Install(std::make_unique<engine::MemoryStore>());
    Prefs::SetInt(keys::FirstLaunch, 1);
    Prefs::SetInt(keys::OverallPoints, 0);
    Prefs::SetInt(keys::CurrentLevel, 4);
    Prefs::SetInt(keys::TotalCurrency, 100);
    Prefs::SetInt(keys::TotalLives, 3);
    for (auto key : {keys::AdsCurrencyCount, keys::AdsLivesCount, keys::AdsRewardBoxCount})
      Prefs::SetInt(key, 3);
    // Today's reward is claimed: the calendar leaves the allowance alone.
    Prefs::SetString(keys::LastRewardTime,
                     engine::FormatRoundTrip(engine::Services::clock().Now()));
    Prefs::SetInt(keys::FirstRewardOfTheDayClaimed, 1);
  }
  void TearDown() override { engine::Services::Reset(); }

  MenuActionResult Run(AdvertBehaviour adverts, const std::vector<std::string>& actions) {
    engine::Services::Install(std::make_unique<engine::LocalAdverts>(adverts));
    MenuActionResult r;
    std::string error;
    EXPECT_TRUE(RunMenuActions(actions, 1, r, error)) << error;
    return r;
  }
};

TEST_F(MenuActionsTest, WatchedAdvertsPayAndTheShopSells) {
  const MenuActionResult r =
      Run(AdvertBehaviour::kReady,
          {"advert-currency", "buy-lives:1", "buy-bonus:white", "advert-lives", "advert-box"});
  ASSERT_EQ(r.actions.size(), 5u);
  EXPECT_TRUE(r.actions[0].pressed);
  EXPECT_TRUE(r.actions[1].pressed);
  EXPECT_FALSE(r.actions[2].pressed) << "nothing left to pay for a bonus";
  // 100 + 200 - 300 coins and 3 + 3 + 1 lives, and the advert box's three slots on top: at least
  // 40 coins or a life each, but for one that may be a skin.
  const int boxCurrency = r.currency, boxLives = r.lives - 7;
  EXPECT_GE(boxLives, 0);
  EXPECT_GE(boxCurrency + 40 * boxLives, 2 * 40);
  EXPECT_LE(boxCurrency, 3 * 78);
  EXPECT_EQ(r.adsCurrency, 2);
  EXPECT_EQ(r.adsLives, 2);
  EXPECT_EQ(r.adsBox, 2);
  EXPECT_FALSE(r.notice);
  EXPECT_EQ(Prefs::GetInt(keys::TotalLives, 0), r.lives);
  EXPECT_EQ(Prefs::GetInt(keys::TotalCurrency, 0), r.currency);
  EXPECT_EQ(Prefs::GetInt(keys::AdsRewardBoxCount, 0), 2);
}

TEST_F(MenuActionsTest, AdvertsThatDoNotFinishPayNothing) {
  for (AdvertBehaviour b :
       {AdvertBehaviour::kNever, AdvertBehaviour::kSkip, AdvertBehaviour::kFail}) {
    const MenuActionResult r = Run(b, {"advert-currency", "advert-currency", "buy-bonus:slow"});
    EXPECT_EQ(r.currency, 100) << static_cast<int>(b);
    EXPECT_EQ(r.adsCurrency, 3);
    EXPECT_EQ(r.notice, b == AdvertBehaviour::kNever) << "only a missing video is a notice";
  }
  const MenuActionResult bought =
      Run(AdvertBehaviour::kFinish, {"advert-currency", "buy-bonus:slow"});
  EXPECT_EQ(bought.currency, 150);
  EXPECT_EQ(bought.bonusStock[1], 1);
  EXPECT_EQ(Prefs::GetInt(keys::SDBonusCount, 0), 1);
}

TEST_F(MenuActionsTest, UnknownActionsAreRefused) {
  MenuActionResult r;
  std::string error;
  for (const char* action : {"buy-lives:0", "buy-lives:x", "buy-bonus:gold", "advert"}) {
    EXPECT_FALSE(RunMenuActions({action}, 1, r, error));
    EXPECT_NE(error.find("unknown action '" + std::string(action) + "'"), std::string::npos);
  }
}

}  // namespace
