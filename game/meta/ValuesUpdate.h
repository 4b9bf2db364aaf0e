#pragma once
// The reward fly-in: when an opened box is claimed, its slot pictures fly to the counters they
// paid into, and the counters catch up when they land.

#include <array>

#include "engine/anim/Animation.h"
#include "engine/core/ResetHooks.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class Menu;

class ValuesUpdate : public engine::Component {
 public:
  static inline bool StartAnim = false;
  // The kind of each slot of the last opened box: 0 skin, 1 lives, 2 currency, 3 shop.
  static inline std::array<int, 4> RewardType{};
  // Puts the values above back as a fresh process has them; engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  // Scene-set.
  engine::Ref<Menu> menu;
  engine::Ref<engine::GameObject> NewSkin;
  engine::Ref<engine::Text> TotalReceivedSkins;
  engine::Ref<engine::GameObject> Reward, Reward1, Reward2;  // the flying pictures, slots 0..2
  engine::Ref<engine::GameObject> Currency, Lives, Skins, Shop;
  engine::Ref<engine::Animation> SizeAnim;  // "BoxRewardsScale"

  // Runtime: one speed and one destination per slot, in world units.
  std::array<float, 3> RewardSpeed{};
  engine::Vector3 RewardDestinationTransform{}, Reward1DestinationTransform{},
      Reward2DestinationTransform{};

  void Start() override;
  void Update() override;

  void Anim();
  void UpdateValues();
  void UpdateSkins();

  // The flying picture of slot 0, 1 or 2.
  engine::GameObject* Picture(size_t slot) const;

 private:
  engine::Vector3* Destination(size_t slot);
};
