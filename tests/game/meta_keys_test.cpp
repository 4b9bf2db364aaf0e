/*
 * Pins the text of the composed store keys, then what the first menu makes of an empty store and
 * of a filled one. The menu reads the store as it loads, so a test writes its values before
 * booting and afterwards compares statics, texts and stored keys.
 */
#include "game/gameplay/Score.h"
#include "game/meta/Keys.h"
#include "game/meta/SkinController.h"
#include "game/services/Audio.h"
#include "tests/game/MetaFixture.h"

namespace {

// The expected names are spelled out, odd spelling included, because saved progress is found by
// them: a renamed key would read as missing on an existing install.
TEST(MetaKeys, ComposedKeysAppendTheDecimalDigits) {
  struct Case {
    std::string key;
    const char* expected;
  };
  const Case cases[] = {
      {keys::RecivedStarsKey(12), "RecivedStars12"},
      {keys::CollectedKey(2), "Collected2"},
      {keys::AvalibleSkinKey(0), "AvalibleSkin0"},
      {keys::RewardReceivedKey(3), "RewardReceived3"},
      {keys::RecivedStarsKey(100), "RecivedStars100"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST_F(MetaTest, FreshInstallDefaults) {
  BootMenu();
  EXPECT_EQ(Menu::TotalLives, 3);
  EXPECT_EQ(Menu::TotalCurrency, 0);
  // The calendar's first check refills the advert allowance.
  EXPECT_EQ(Menu::AdsCurrencyCount, 3);
  EXPECT_EQ(Menu::AdsLivesCount, 3);
  EXPECT_EQ(Menu::AdsRewardBoxCount, 3);
  // The calendar's check also leaves its mark in the store, on the very first visit.
  EXPECT_EQ(store().GetInt(keys::FirstRewardOfTheDayClaimed, 0), 1);
  EXPECT_EQ(Menu::InGameRewardBoxRecived, 0);
  EXPECT_EQ(Menu::TotalBonusCount, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(Score::HighScore, 0);
  EXPECT_EQ(MapManager::CurrentLevel, 1);
  EXPECT_EQ(MapManager::FirstLaunch, 0);
  for (size_t n = 1; n < levels.size(); ++n)
    EXPECT_EQ(level(static_cast<int>(n))->ReceivedStars, 0);
  EXPECT_EQ(menu()->TxtLives[0]->text, "3");
  EXPECT_EQ(menu()->Txtcurrency[0]->text, "0");
  // The first menu of the process starts the music from the top.
  EXPECT_TRUE(store().HasKey(keys::MusicTime));
  EXPECT_TRUE(Audio::firstLaunch);
  // The first visit grants skin 0.
  EXPECT_EQ(store().GetInt(keys::AvalibleSkinKey(0), 0), 1);
  EXPECT_EQ(store().GetInt(keys::TotalReceivedSkins, 0), 1);
}

TEST_F(MetaTest, StoredWalletIsLoadedAndOnlyTheFirstMenuResetsTheMusic) {
  store().SetInt(keys::TotalCurrency, 120);
  store().SetInt(keys::TotalLives, 7);
  store().SetInt(keys::X2BonusCount, 2);
  store().SetInt(keys::HighScore, 480);
  BootMenu();
  EXPECT_EQ(menu()->Txtcurrency[0]->text, "120");
  EXPECT_EQ(menu()->TxtLives[0]->text, "7");
  // X2BonusCount fills the third place of the array, after the WBonusCount and SDBonusCount
  // places.
  EXPECT_EQ(Menu::TotalBonusCount[2], 2);
  EXPECT_EQ(menu()->HighScore->text, "480");

  // Written after the first menu has done its reset; leaving for scene 2 and coming back makes a
  // second menu, which must keep the 12.5.
  store().SetFloat(keys::MusicTime, 12.5f);
  runtime.Boot(2);
  runtime.Boot(1);
  EXPECT_FLOAT_EQ(store().GetFloat(keys::MusicTime, 0), 12.5f);
}

}  // namespace
