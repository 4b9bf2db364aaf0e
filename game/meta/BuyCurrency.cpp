#include "game/meta/BuyCurrency.h"

#include "engine/scene/GameObject.h"
#include "game/meta/Menu.h"
#include "game/meta/OfferLook.h"
#include "game/services/AdsMain.h"

void BuyCurrency::Start() {
  thisimage = GetComponent<engine::Image>();
  thisbutton = GetComponent<engine::Button>();
  anim = GetComponent<engine::Animation>();
  if (engine::Image* i = thisimage.get()) oldColor = i->color;
  if (engine::Animation* a = anim.get()) a->Play();
  if (!Available()) ShowOfferLook(thisbutton.get(), thisimage.get(), anim.get(), oldColor, false);
}

bool BuyCurrency::Available() {
  return Menu::AdsCurrencyCount > 0;
}

void BuyCurrency::ReCheck() {
  // Not set up yet: its first frame applies the look.
  if (!thisimage && !thisbutton) return;
  ShowOfferLook(thisbutton.get(), thisimage.get(), anim.get(), oldColor, Available());
}

void BuyCurrency::CurrencyBuy() {
  if (AdsMain* ads = AdsMain::initialize.get()) ads->ShowRewardedVideo(AdsMain::kCurrency);
}
