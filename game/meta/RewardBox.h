#pragma once
// A reward box of the map, or box 0, the daily box that pending, calendar and advert boxes open
// through. Its look follows the frontier; opening it rolls each slot into a skin, a life or
// currency and pays at once; its opening clip ends by showing the claim button.

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/ResetHooks.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class Audio;
class Menu;
class RewardList;
class SkinController;

class RewardBox : public engine::Component {
 public:
  static inline int BoxNumber = 0;  // the box being opened; 0 also when no map box is open
  static inline bool DailyBoxRecieved = false;  // box 0 is in use for a pending box
  static inline int FirstBoxRecieved = 0;       // 0 while the next box is the player's first
  // Puts the values above back as a fresh process has them; engine::ResetEngine runs it.
  static void ResetStatics() {
    BoxNumber = 0;
    DailyBoxRecieved = false;
    FirstBoxRecieved = 0;
  }
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  // Scene-set.
  bool DailyReward = false;  // only box 0
  int RequiredLevel = 0;
  engine::Ref<engine::Image> Cap, Box;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Animation> BoxAnim;                     // "IdleRewardBox", "OpenRewardBox"
  engine::Ref<engine::Animation> BoxRewards;                  // "BoxRewards", "BoxRewardsCollect"
  engine::Ref<engine::Animation> Dimming2Anim, Dimming3Anim;  // "DimmingOn", "DimmingOff"
  engine::Ref<engine::GameObject> DimmingPanel2, DimmingPanel3;
  std::vector<engine::Ref<engine::Image>> RewardImage;  // one per slot, at most 4
  std::vector<engine::Ref<engine::Text>> RewardValue;
  engine::Ref<engine::GameObject> ClaimedBox;
  engine::Ref<engine::GameObject> ClaimButton;
  engine::Ref<engine::ScrollView> Scroll;
  engine::Ref<engine::ParticleSystem> Particle;
  engine::Ref<SkinController> SkinControl;
  engine::Ref<RewardList> rewardList;
  engine::Ref<Audio> audio;
  engine::Ref<Menu> menu;
  engine::Ref<engine::RectTransform> self;

  // Runtime.
  int Collected = 0;  // 1 once opened (persisted as "Collected" + box number; not for box 0)
  int CurrencyValue = 0, LivesValue = 0, SkinValue = 0, RewardRandom = 0;
  bool SkinRecieved = false;  // a skin was given in the current opening
  bool Open = false;          // opened and not yet claimed: a second opening would pay twice
  engine::Vector3 end{};      // where the box glides while open
  engine::Vector3 oldpos{};   // the box's local position before opening

  void Start() override;

  // Locked, available or opened, as the frontier and the stored state say.
  void BoxLook();
  void Dim();
  void Undim() { BoxLook(); }

  void Collect(int n);
  void PlayParticle();
  // Puts an opened map box back in its place, opened, and gives the map back.
  void CloseBox();
  void CloseDailyBox();

 private:
  void RollSlot(size_t k);
  bool GiveSkin(size_t k);
  // The wallet's record of where a slot's reward came from: "box:daily" or "box:map:N".
  std::string Source() const;
  void SetSlot(size_t k, const std::string& picture, engine::Color tint, const std::string& amount);
  void Play(const engine::Ref<engine::Animation>& anim, std::string_view clip) const;
};
