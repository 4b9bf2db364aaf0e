/*
 * Sells lives for currency, or passes the press to AdsMain when the offer is an advert one.
 * Available() decides the look, while BuyLive tests the price again itself before it touches the
 * wallet. After a sale the counters on screen are rewritten and the offer's look is set up anew.
 */
#include "game/meta/BuyLives.h"

#include "engine/scene/GameObject.h"
#include "engine/store/ProgressStore.h"
#include "game/core/Game.h"
#include "game/meta/Keys.h"
#include "game/meta/Menu.h"
#include "game/meta/OfferLook.h"
#include "game/meta/Wallet.h"
#include "game/services/AdsMain.h"

void BuyLives::Awake() {
  SetUp();
}

// Creation only ever switches an offer off; switching it back on is ReCheck's job.
void BuyLives::SetUp() {
  SetUpOffer(*this, button, image, anim, oldColor, Available());
  Awaked = true;
}

bool BuyLives::Available() const {
  // At 98 lives the offer still stands; at 99 it is gone.
  if (Menu::TotalLives > kMostLives) return false;
  return Ads ? AdsMain::AllowanceLeft(AdsMain::kLife) : Menu::TotalCurrency >= Price;
}

void BuyLives::ReCheck() {
  ShowOfferLook(button.get(), image.get(), anim.get(), oldColor, Available());
}

void BuyLives::BuyLive() {
  if (Ads) {
    if (Menu::AdsLivesCount > 0)
      if (AdsMain* ads = AdsMain::initialize.get()) ads->ShowRewardedVideo(AdsMain::kLife);
    return;
  }
  if (Menu::TotalCurrency < Price) return;
  // Opened before both wallet changes, so the price and the lives are kept together.
  engine::StoreTransaction purchase;
  const std::string source = "buy:lives:" + std::to_string(Count);
  wallet::Add(wallet::Purse::kCurrency, -Price, source);
  wallet::Add(wallet::Purse::kLives, Count, source);
  if (Game::GameStart) {
    if (Game* g = game.get()) g->UpdateValues();
  } else if (Menu* m = menu.get()) {
    m->UpdateCurrency();
    m->UpdateLives();
  }
  // The price just paid may have left too little for another purchase.
  SetUp();
}
