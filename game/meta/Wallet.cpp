#include "game/meta/Wallet.h"

#include "engine/store/ProgressStore.h"
#include "game/core/Saturating.h"
#include "game/meta/Keys.h"
#include "game/meta/Menu.h"

namespace wallet {

int Add(Purse purse, int amount, std::string_view source) {
  const bool currency = purse == Purse::kCurrency;
  int& total = currency ? Menu::TotalCurrency : Menu::TotalLives;
  total = AddSaturating(total, amount);
  engine::Prefs::SetInt(currency ? keys::TotalCurrency : keys::TotalLives, total);
  (void)source;
  return total;
}

}  // namespace wallet
