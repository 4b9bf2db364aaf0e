/*
 * Runs one skin's buy button, from its look to the sale. Refresh sets the look from ownership and
 * the wallet, and BuySkin goes through SkinController for ownership, then the wallet, then wearing
 * the skin. A press that cannot buy opens the currency animation instead.
 */
#include "game/meta/BuySkins.h"

#include "engine/scene/GameObject.h"
#include "engine/store/ProgressStore.h"
#include "game/meta/Keys.h"
#include "game/meta/Menu.h"
#include "game/meta/SkinController.h"
#include "game/meta/Wallet.h"
#include "game/presentation/Animations.h"

void BuySkins::Start() {
  Refresh();
}

void BuySkins::Refresh() {
  // Parts are looked up only while missing, so Refresh can be called before Start and repeated
  // cheaply.
  if (!button_) button_ = GetComponent<engine::Button>();
  if (!image_) image_ = GetComponent<engine::Image>();
  if (!priceText_) priceText_ = GetComponentInChildren<engine::Text>(true);
  if (!animation_) animation_ = GetComponent<engine::Animation>();

  if (SkinController::IsOwned(Skin)) {
    gameObject()->SetActive(false);
  } else if (Menu::TotalCurrency < Price) {
    if (image_) image_->color.a = 0.5f;
    if (animation_) animation_->Stop();
  } else {
    if (image_) image_->color.a = 1;
    if (animation_) animation_->Play();
  }
  if (priceText_) priceText_->SetInt(Price);
}

void BuySkins::BuySkin() {
  SkinController* control = SkinControl.get();
  if (Menu::TotalCurrency < Price || SkinController::IsOwned(Skin) || !control) {
    NotEnoughCurrency();
    return;
  }
  engine::StoreTransaction purchase;
  // Ownership comes before payment: if it is refused, nothing has been charged.
  if (!control->TakeOwnership(Skin)) return;
  wallet::Add(wallet::Purse::kCurrency, -Price, "buy:skin:" + std::to_string(Skin));
  if (Menu* m = menu.get()) m->UpdateCurrency();
  control->ChangeSkin(Skin);
  control->CheckCurrency();
  gameObject()->SetActive(false);
}

void BuySkins::NotEnoughCurrency() {
  if (Animations* a = CurrencyAnimation.get()) a->OpenCurrency();
}
