/*
 * Turns the player's touch on road pickups into currency: both trigger handlers check the tag, add
 * to Score::CoinValue, show a popup and refresh the counter. The sum must change before
 * UpdateCoinV, which prints it. CurrencyX2 makes the coin of its group visible again.
 */
#include "game/gameplay/Currency.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Player.h"
#include "game/core/Saturating.h"
#include "game/core/Tags.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/ComboColor.h"
#include "game/gameplay/HudText.h"
#include "game/gameplay/KomboScript.h"
#include "game/gameplay/Score.h"
#include "game/services/Audio.h"
#include "game/services/Vibration.h"

namespace {

constexpr int kCoinWorth = 1;  // the currency one road coin adds

void PlayCollectEffects() {
  if (auto* p = Player::ps1.get()) p->Play();
  if (auto* p = Player::ps2.get()) p->Play();
}
}  // namespace

void Currency::OnTriggerEnter(engine::Collider& other) {
  ComboColor::isCurrency = true;
  if (!other.gameObject()->CompareTag(tags::kPlayer)) return;
  Audio::CurrencySound();
  Score::CoinValue = AddSaturating(Score::CoinValue, kCoinWorth);
  // The popup text is a view into this array, so the array must outlive the KomboScript call.
  char text[32];
  KomboScript::Currency(hud::Prefixed(text, "+", kCoinWorth));
  // Hidden rather than destroyed, so that CurrencyX2::ResetCurrency can show the same coin again.
  if (auto* c = coin.get()) c->SetActive(false);
  PlayCollectEffects();
  Score::UpdateCoinV();
  vibration::Vibrate(12);
}

void CurrencyX2::Start() {
  ResetCurrency();
}

void CurrencyX2::ResetCurrency() {
  currency = GetComponentInChildren<Currency>(true);
  if (Currency* c = currency.get())
    if (auto* visible = c->coin.get()) visible->SetActive(true);
}

void BonusCurrency::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject()->CompareTag(tags::kPlayer)) return;
  Audio::BonusActivateSound();
  PlayCollectEffects();
  ComboColor::isCurrency = true;
  char text[32];
  KomboScript::Currency(hud::Prefixed(text, "+", BonusPanel::CBonusCurrencyQuantity));
  vibration::Vibrate(50);
  Score::CoinValue = AddSaturating(Score::CoinValue, BonusPanel::CBonusCurrencyQuantity);
  Score::UpdateCoinV();
  // Unlike a coin, the bonus is used up together with its object.
  engine::Destroy(gameObject());
}
