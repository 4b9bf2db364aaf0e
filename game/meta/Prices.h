#pragma once
// Every price the shop asks and every fixed amount an advert pays, in one place: the lives
// offers, the bonus upgrades, the currency advert. A skin's price is skin data and lives with
// the skin's other data in the skins file.

#include <string>

namespace prices {

// The lives the currency offers sell, in the order the shop lists them.
struct LivesOffer {
  int count;
  int price;
};
inline constexpr LivesOffer kLivesOffers[] = {{3, 300}, {5, 450}, {12, 1000}};
// The lives one advert pays.
inline constexpr int kAdvertLives = 1;

// The upgrades' prices.
inline constexpr int kWhiteBall = 150;
inline constexpr int kSlowDown = 150;
inline constexpr int kCurrencyBonus = 300;
inline constexpr int kDoubleScore = 150;
inline constexpr int kFifthUpgrade = 1000;

// The currency one advert pays, and the label its offer shows ("+200").
inline constexpr int kAdvertCurrency = 200;
inline std::string AdvertCurrencyLabel() {
  return "+" + std::to_string(kAdvertCurrency);
}

}  // namespace prices
