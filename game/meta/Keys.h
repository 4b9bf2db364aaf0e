#pragma once
// Every key of the progress store, spelled as the stored format spells it (misspellings
// included: changing one loses the players' progress), and the composed-key families.

#include <string>
#include <string_view>

namespace keys {

// Wallet and advert allowance.
inline constexpr std::string_view TotalCurrency = "TotalCurrency";
inline constexpr std::string_view TotalLives = "TotalLives";
inline constexpr std::string_view AdsCurrencyCount = "AdsCurrencyCount";
inline constexpr std::string_view AdsLivesCount = "AdsLivesCount";
inline constexpr std::string_view AdsRewardBoxCount = "AdsRewardBoxCount";
inline constexpr std::string_view InGameRewardBoxRecived = "InGameRewardBoxRecived";

// Level map.
inline constexpr std::string_view CurrentLevel = "CurrentLevel";
inline constexpr std::string_view FirstLaunch = "FirstLaunch";
inline constexpr std::string_view EnlessRunButtonFirstActive = "EnlessRunButtonFirstActive";
inline constexpr std::string_view SkinButtonFirstActive = "SkinButtonFirstActive";

// Reward boxes and the daily calendar.
inline constexpr std::string_view FirstBoxRecieved = "FirstBoxRecieved";
inline constexpr std::string_view LastRewardTime = "LastRewardTime";
inline constexpr std::string_view LastReward = "LastReward";
inline constexpr std::string_view DebugTime = "DebugTime";
inline constexpr std::string_view FirstRewardOfTheDayClaimed = "FirstRewardOfTheDayClaimed";
inline constexpr std::string_view MyRewardKey = "MY_REWARD_KEY";
// 1 while a calendar day's box was claimed and not opened yet; the box waits for the next menu.
inline constexpr std::string_view DailyBoxWaiting = "DailyBoxWaiting";
// When the advert allowance was last refilled (round-trip format): the next refill waits a day.
inline constexpr std::string_view LastAdsRefillTime = "LastAdsRefillTime";

// Skins.
inline constexpr std::string_view CurrentSkin = "CurrentSkin";
inline constexpr std::string_view NewSkinReceived = "NewSkinReceived";
inline constexpr std::string_view TotalReceivedSkins = "TotalReceivedSkins";

// Endless run.
inline constexpr std::string_view ItsNewForPlayer = "ItsNewForPlayer";
inline constexpr std::string_view HighScore = "HighScore";

// Bonus stock, in bonus-kind order (white ball, slow-down, double score).
inline constexpr std::string_view WBonusCount = "WBonusCount";
inline constexpr std::string_view SDBonusCount = "SDBonusCount";
inline constexpr std::string_view X2BonusCount = "X2BonusCount";
inline constexpr std::string_view BonusStock[3] = {WBonusCount, SDBonusCount, X2BonusCount};

// Settings and graphics quality.
inline constexpr std::string_view SoundSettings = "SoundSettings";
inline constexpr std::string_view MusicSettings = "MusicSettings";
inline constexpr std::string_view SensitivitySettings = "SensitivitySettings";
inline constexpr std::string_view GlowToggle = "Toggle";
inline constexpr std::string_view VibrateToggle = "Toggle2";
inline constexpr std::string_view ParticleToggle = "Toggle3";
inline constexpr std::string_view LowQualityGlow = "LowQualityGlow";
inline constexpr std::string_view LowQualityVideo = "LowQualityVideo";
// Colour-blind help (1 on, 0 off): a symbol on each ball colour, and the palette that stays
// distinct under the common colour-vision deficiencies.
inline constexpr std::string_view ColorBlind = "ColorBlind";
inline constexpr std::string_view ColorBlindPalette = "ColorBlindPalette";

// Audio, rating prompt and start-up.
inline constexpr std::string_view MusicTime = "MusicTime";
inline constexpr std::string_view AllreadyRated = "AllreadyRated";
inline constexpr std::string_view AsqAfterValue = "AsqAfterValue";
inline constexpr std::string_view SessionCount = "SessionCount";
inline constexpr std::string_view OverallPoints = "OverallPoints";

// Composed-key prefixes: the prefix followed by the decimal digits of an index or number.
inline constexpr std::string_view AvalibleSkin = "AvalibleSkin";      // + skin index
inline constexpr std::string_view Collected = "Collected";            // + map box index (1..)
inline constexpr std::string_view RecivedStars = "RecivedStars";      // + level number
inline constexpr std::string_view RewardReceived = "RewardReceived";  // + milestone index

// "RecivedStars" + 12 gives "RecivedStars12". Negative numbers keep their sign rather than
// colliding with another key.
std::string Composed(std::string_view prefix, int number);

inline std::string RecivedStarsKey(int levelValue) {
  return Composed(RecivedStars, levelValue);
}
inline std::string CollectedKey(int box) {
  return Composed(Collected, box);
}
inline std::string AvalibleSkinKey(int skin) {
  return Composed(AvalibleSkin, skin);
}
inline std::string RewardReceivedKey(int milestone) {
  return Composed(RewardReceived, milestone);
}

}  // namespace keys
