#pragma once
// The names of the events the game writes to its analytics log, and of the parameters a reader
// of the log looks up, spelled as the log has always spelled them.

namespace events {

// A run.
inline constexpr char kLevelStarted[] = "LevelStarted";    // with LevelNumber and Purpose
inline constexpr char kCompleteLevel[] = "CompleteLevel";  // with LevelNumber
inline constexpr char kCompleteLevelFull[] = "CompleteLevelFull";
inline constexpr char kDeath[] = "Death";  // with Level
inline constexpr char kUsedBonus[] = "UsedBonus";
inline constexpr char kEndlessRunStarted[] = "EndlessRunStarted";
inline constexpr char kEndlessRunSkinReceived[] = "EndlessRunSkinReceived";

// The milestones of the first levels, in the order a new player meets them.
inline constexpr char kTutorialStarted[] = "TutoroalStarted";
inline constexpr char kTutorialStage1[] = "TutorialStage1Complete";
inline constexpr char kTutorialComplete[] = "TutorialComplete";
inline constexpr char kTutorialWorks[] = "TutorialWorks";
inline constexpr char kRewardBoxWorks[] = "RewardBoxWorks";
inline constexpr char kInFlow22[] = "InFlow22lvel";
inline constexpr char kStillInFlow32[] = "StillInFlow32lvl";
inline constexpr char kComplete50[] = "Complete50Level";

// Revives, adverts and the daily calendar.
inline constexpr char kRevivedForLives[] = "RivevedForLives";  // with RivevedCost
inline constexpr char kRevivedForAds[] = "RivevedForAds";
inline constexpr char kLivesBought[] = "LivesBought";
inline constexpr char kCurrencyBought[] = "CurrencyBought";
inline constexpr char kAdsRewardBox[] = "AdsRewardBoxRecieved";
inline constexpr char kDailyReward[] = "DailyRewardRecieved";              // with Day
inline constexpr char kDoubleDailyReward[] = "DoubleDailyRewardRecieved";  // with Day

// The rating prompt.
inline constexpr char kRate[] = "Rate";
inline constexpr char kDontRate[] = "DontRate";
inline constexpr char kRateLater[] = "RateLater";

// The frame-rate probe's decisions, with FPS.
inline constexpr char kLowFpsForHqGlow[] = "LowFPSForHQGlow";
inline constexpr char kLowFpsForHqVideo[] = "LowFPSForHQVideo";
inline constexpr char kLowFpsForGlow[] = "LowFPSForGlow";

// Parameters.
inline constexpr char kLevelNumber[] = "LevelNumber";
inline constexpr char kLevel[] = "Level";
inline constexpr char kPurpose[] = "Purpose";
inline constexpr char kRevivedCost[] = "RivevedCost";
inline constexpr char kDay[] = "Day";
inline constexpr char kFps[] = "FPS";

}  // namespace events
