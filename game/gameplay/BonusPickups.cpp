#include "game/gameplay/BonusPickups.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/BonusPanel.h"
#include "game/services/Audio.h"

namespace {
// Until the bonus rules land, a pickup adds one to the run's count of its kind and goes.
void PickUp(engine::Component& pickup, engine::Collider& other, int kind) {
  if (!other.gameObject()->CompareTag("Player")) return;
  Audio::BonusPicUpSound();
  if (kind >= 0) {
    ++BonusPanel::InGameBonusCount[static_cast<size_t>(kind)];
    BonusPanel::UpdateBonusValue(kind);
  }
  engine::Destroy(pickup.gameObject());
}
}  // namespace

void BonusWhite::OnTriggerEnter(engine::Collider& other) {
  PickUp(*this, other, BonusPanel::kWhiteBall);
}
void BonusSlowdown::OnTriggerEnter(engine::Collider& other) {
  PickUp(*this, other, BonusPanel::kSlowDown);
}
void BonusX2::OnTriggerEnter(engine::Collider& other) {
  PickUp(*this, other, BonusPanel::kDoubleScore);
}
void BonusRewardBox::OnTriggerEnter(engine::Collider& other) {
  PickUp(*this, other, -1);
}
