#pragma once
// The rewarded-advert gateway: every screen that offers an advert asks it for a video and names
// the reward kind. It shows the video when the advertising service has one ready, freezes the
// game while the video plays, pays the kind once the video was watched to the end, and fades a
// not-ready notice in and out when no video is ready. The first one created serves the whole
// process; each later scene's one hands it that scene's panels.

#include <string>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/core/ResetHooks.h"
#include "engine/platform/Adverts.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Widgets.h"

class BuyCurrency;
class BuyLives;
class MapManager;
class Menu;
class SkinController;

class AdsMain : public engine::Component, public engine::AdvertListener {
 public:
  // Reward kinds, the argument of ShowRewardedVideo.
  static constexpr int kRevive = 0;
  static constexpr int kCurrency = 1;
  static constexpr int kLife = 2;
  static constexpr int kDoubleDailyReward = 3;
  static constexpr int kRewardBox = 4;
  static constexpr std::string_view kPlacement = "rewardedVideo";

  static inline engine::Ref<AdsMain> initialize;  // the process-wide gateway
  // Set by the daily calendar's doubling button before it asks for a video.
  static inline int Day = 0;
  static inline int rewardvalue = 0;
  static inline std::string unit;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  // Scene-set.
  engine::Ref<engine::Button> X2Button;
  engine::Ref<engine::Animation> X2ButtonAnim;
  engine::Ref<engine::Animation> CloseButtonAnim;
  engine::Ref<engine::Text> rewardtext;
  engine::Ref<Menu> menu;
  engine::Ref<SkinController> skinController;
  engine::Ref<BuyLives> buyLives;
  engine::Ref<BuyLives> AdsLives;
  engine::Ref<BuyCurrency> AdsCurrency;
  engine::Ref<MapManager> mapManager;
  engine::Ref<engine::Image> AdsNotReadyPanel;
  engine::Ref<engine::Text> AdsNotReadyText;
  engine::Ref<engine::Text> RewardLine;  // says what the video pays while it plays

  static constexpr std::string_view kClosedEarly = "Closed early: no reward";
  // The line shown over a playing video of this reward kind.
  static std::string WhatItPays(int rewardKind);

  // Runtime.
  int RewardType = 0;
  float alfa = 0;
  bool NoticeFading = false;

  void Awake() override;

  // Asks for a video that pays rewardKind, unless the day's allowance of that kind is spent.
  void ShowRewardedVideo(int rewardKind);
  // The day's allowance still holds a video of this kind; kinds without one always do.
  static bool AllowanceLeft(int rewardKind);

  void OnAdvertStarted(std::string_view placementId) override;
  void OnAdvertFinished(std::string_view placementId, engine::ShowResult result) override;

  // Start the notice's fade in and its fade out.
  void AdsNotReadyEror();
  void AdsNotReadyErorShowed();

 private:
  void TakeSceneFields(const AdsMain& scene);
  // Fades the notice in with these words, and out again.
  void Notice(std::string_view words);
  std::string notReadyWords_;  // the scene's words for the not-ready notice
  void Pay(int rewardKind);
  void PayDoubledDailyReward();
  engine::Routine NoticeFadeIn();
  engine::Routine NoticeFadeOut();
  float NoticeAlpha(bool panel) const;
};
