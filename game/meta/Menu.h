#pragma once
// The keeper of the wallet (menu scene): currency, lives, the advert allowance, the bonus
// stock and the reward boxes won in runs; their texts, the daily refill, the opening of pending
// boxes and the shop-not-ready notice.

#include <array>
#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Widgets.h"

class MapManager;

class Menu : public engine::Component {
 public:
  static inline int TotalCurrency = 0;
  static inline int TotalLives = 3;
  static inline std::array<int, 3> TotalBonusCount{};  // the bonus stock, bonus-kind order
  static inline int InGameRewardBoxRecived = 0;
  static inline int AdsRewardBoxCount = 0;
  static inline int AdsLivesCount = 0;
  static inline int AdsCurrencyCount = 0;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);
  static inline engine::Ref<Menu> menu;  // the live menu

  // Scene-set.
  std::vector<engine::Ref<engine::Text>> Txtcurrency;
  std::vector<engine::Ref<engine::Text>> TxtLives;
  engine::Ref<engine::Text> HighScore;
  engine::Ref<MapManager> mapManager;
  engine::Ref<engine::GameObject> Box;
  engine::Ref<engine::Text> AdsRewardBoxCountText, AdsLivesCountText, AdsCurrencyCountText;
  engine::Ref<engine::GameObject> DailyRewardCalendarAccent;
  engine::Ref<engine::Image> ShopNotReadyPanel;
  engine::Ref<engine::Text> ShopNotReadyText;

  // Runtime.
  bool FadeRunning = false;
  float alfa = 0;

  void Awake() override;
  void Start() override;

  void UpdateCurrency();
  void UpdateLives();
  void UpdateAdsCounts();
  void AdsRewardsCountReset();
  void ReCheck();
  void OpenShop();
  void RewardCurrency();
  void RewardLives();

  engine::Routine RewardBoxOpen();
  engine::Routine ReCheckRewardBox();
  engine::Routine ShopNotReadyEror();
  engine::Routine ShopNotReadyErorShowed();

 private:
  void SetNoticeAlpha(float a);
  float NoticeAlpha(bool panel) const;
};
