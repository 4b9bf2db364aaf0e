/*
 * Boots scene 0 with different stored OverallPoints and checks what the first frames do with it. A
 * positive value clears the saved progress and delays the menu, while zero or a negative one opens
 * the menu with the store intact. The last test has MapManager::ResetProgress set the value, so
 * the reset and the next start-up are checked as one path.
 */
#include "game/meta/FirstLaunchControl.h"
#include "game/meta/Keys.h"
#include "tests/game/MetaFixture.h"

namespace {

struct WipeCase {
  int pending;
  bool wipes;
};

class BootTest : public MetaTest, public ::testing::WithParamInterface<WipeCase> {};

TEST_P(BootTest, PendingWipeClearsTheStoreOnceThenOpensTheMenu) {
  const WipeCase c = GetParam();
  store().SetInt(keys::OverallPoints, c.pending);
  store().SetInt(keys::TotalCurrency, 50);
  runtime.Boot(0);
  runtime.Step();  // the boot object's first frame

  if (!c.wipes) {
    runtime.Step();
    EXPECT_EQ(activeScene(), 1);
    EXPECT_EQ(store().GetInt(keys::TotalCurrency, 0), 50);
    EXPECT_EQ(store().GetInt(keys::OverallPoints, 99), c.pending);
    return;
  }
  EXPECT_FALSE(store().HasKey(keys::TotalCurrency));
  // The fallback 99 would come back if the key were missing, so 0 proves that the wipe leaves an
  // explicit zero behind.
  EXPECT_EQ(store().GetInt(keys::OverallPoints, 99), 0);
  EXPECT_EQ(FirstLaunchControl::OverallPoints, 0);
  // 0.45 s falls short of the half second and another 0.1 s passes it, which brackets the delay.
  runtime.RunSeconds(0.45);
  EXPECT_EQ(activeScene(), 0) << "the menu waits half a second after a wipe";
  runtime.RunSeconds(0.1);
  EXPECT_EQ(activeScene(), 1);
  // The map then behaves as on a fresh install.
  EXPECT_EQ(MapManager::CurrentLevel, 1);
  EXPECT_EQ(Menu::TotalLives, 3);

  // The next start-up finds nothing pending.
  store().SetInt(keys::TotalCurrency, 70);
  runtime.Boot(0);
  runtime.RunFrames(2);
  EXPECT_EQ(activeScene(), 1);
  EXPECT_EQ(store().GetInt(keys::TotalCurrency, 0), 70);
}

INSTANTIATE_TEST_SUITE_P(Pending, BootTest,
                         ::testing::Values(WipeCase{1000, true}, WipeCase{1, true},
                                           WipeCase{0, false}, WipeCase{-5, false}),
                         [](const auto& info) {
                           const int v = info.param.pending;
                           // gtest allows no minus sign in a test name, so -5 becomes "Minus5".
                           return (v < 0 ? "Minus" : "") + std::to_string(v < 0 ? -v : v);
                         });

TEST_F(MetaTest, ResetProgressWipesAtTheNextStartUp) {
  BootMenu();
  store().SetInt(keys::TotalCurrency, 9);
  MapManager::ResetProgress();
  EXPECT_FALSE(store().HasKey(keys::TotalCurrency));
  EXPECT_EQ(store().GetInt(keys::OverallPoints, 0), 1000);
  store().SetInt(keys::TotalCurrency, 9);  // written after the reset, before the restart
  // Statics survive runtime.Boot, so this is zeroed by hand; the wipe must then come from the
  // stored 1000.
  FirstLaunchControl::OverallPoints = 0;   // a new process
  runtime.Boot(0);
  runtime.RunSeconds(0.6);
  EXPECT_EQ(activeScene(), 1);
  EXPECT_FALSE(store().HasKey(keys::TotalCurrency));
}

}  // namespace
