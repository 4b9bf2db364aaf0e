/*
 * Flies the pictures of an opened box's three slots towards the counters they pay into. Anim reads
 * each slot's kind from RewardType, aims it and picks its speed, then raises StartAnim; Update
 * moves the active pictures while that flag is up. UpdateValues or UpdateSkins refreshes the
 * counters and lowers the flag. RewardType must be filled before Anim runs, since Update uses only
 * the destinations and speeds worked out there.
 */
#include "game/meta/ValuesUpdate.h"

#include <string>

#include "engine/time/Time.h"
#include "game/meta/MapSpace.h"
#include "game/meta/Menu.h"
#include "game/meta/SkinController.h"

namespace {

constexpr int kKinds = 4;  // skin, lives, currency, shop
// Speeds in world units per second, by slot and kind.
constexpr float kSpeed[3][kKinds] = {
    {5.0f, 12.5f, 12.5f, 12.5f},
    {1.0f, 9.5f, 8.0f, 8.0f},
    {6.0f, 8.0f, 9.5f, 10.0f},
};

}  // namespace

void ValuesUpdate::ResetStatics() {
  StartAnim = false;
  RewardType = {};
}

// RewardType is static and would otherwise carry over from an earlier instance. Zero is also the
// skin kind, so a cleared slot counts as a skin until it is filled.
void ValuesUpdate::Start() {
  RewardType = {};
  RewardSpeed = {};
}

engine::Vector3* ValuesUpdate::Destination(size_t slot) {
  switch (slot) {
    case 0:
      return &RewardDestinationTransform;
    case 1:
      return &Reward1DestinationTransform;
    default:
      return &Reward2DestinationTransform;
  }
}

engine::GameObject* ValuesUpdate::Picture(size_t slot) const {
  switch (slot) {
    case 0:
      return Reward.get();
    case 1:
      return Reward1.get();
    default:
      return Reward2.get();
  }
}

void ValuesUpdate::Anim() {
  const engine::Ref<engine::GameObject>* targets[kKinds] = {&Skins, &Lives, &Currency, &Shop};
  // Flights end at this object's own depth; only x and y come from the counter.
  const float z = transform()->position().z;
  for (size_t slot = 0; slot < 3; ++slot) {
    const int kind = RewardType[slot];
    if (kind < 0 || kind >= kKinds) continue;
    if (const engine::GameObject* target = targets[kind]->get()) {
      const engine::Vector3 at = mapspace::WorldPosition(*target);
      *Destination(slot) = {at.x, at.y, z};
    }
    // A currency reward (kind 2) in slot 1 gets 8 units per second, so a 0.02 s frame moves it at
    // most 0.16.
    RewardSpeed[slot] = kSpeed[slot][kind];
  }
  StartAnim = true;
  if (engine::Animation* a = SizeAnim.get()) a->Play("BoxRewardsScale");
}

void ValuesUpdate::Update() {
  if (!StartAnim) return;
  const float dt = engine::Time::deltaTime();
  for (size_t slot = 0; slot < 3; ++slot) {
    engine::GameObject* picture = Picture(slot);
    if (!picture || !picture->activeInHierarchy()) continue;
    const engine::Vector3 at = mapspace::WorldPosition(*picture);
    const engine::Vector3 next =
        engine::Vector3::MoveTowards(at, *Destination(slot), RewardSpeed[slot] * dt);
    mapspace::SetWorldPosition(*picture, next);
  }
}

void ValuesUpdate::UpdateValues() {
  if (Menu* m = menu.get()) {
    m->UpdateCurrency();
    m->UpdateLives();
  }
  // One flag serves the three slots, so this stops any picture still on its way.
  StartAnim = false;
}

void ValuesUpdate::UpdateSkins() {
  if (engine::GameObject* badge = NewSkin.get()) badge->SetActive(true);
  if (engine::Text* t = TotalReceivedSkins.get())
    t->text = std::to_string(SkinController::TotalReceivedSkins) + "/" +
              std::to_string(SkinController::AvalibleSkin.size());
  StartAnim = false;
}
