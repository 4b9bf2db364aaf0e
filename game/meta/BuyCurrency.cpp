/*
 * Offers currency for a rewarded advert, shown as available by AdsMain's allowance; a press only
 * requests the video and pays nothing here.
 */
#include "game/meta/BuyCurrency.h"

#include "engine/scene/GameObject.h"
#include "game/meta/OfferLook.h"
#include "game/services/AdsMain.h"

void BuyCurrency::Start() {
  SetUpOffer(*this, thisbutton, thisimage, anim, oldColor, Available());
}

bool BuyCurrency::Available() {
  return AdsMain::AllowanceLeft(AdsMain::kCurrency);
}

void BuyCurrency::ReCheck() {
  // Not set up yet: its first frame applies the look.
  if (!thisimage && !thisbutton) return;
  ShowOfferLook(thisbutton.get(), thisimage.get(), anim.get(), oldColor, Available());
}

void BuyCurrency::CurrencyBuy() {
  // Without an AdsMain instance the press does nothing.
  if (AdsMain* ads = AdsMain::initialize.get()) ads->ShowRewardedVideo(AdsMain::kCurrency);
}
