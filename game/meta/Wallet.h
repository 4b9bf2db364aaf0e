#pragma once
// Every change of the wallet goes through here: currency and lives move by a signed amount,
// stop at an int's limits instead of wrapping, are stored at once and are written down in the
// ledger with where they came from or went ("daily:1", "box:map:2", "buy:lives:3", ...).
//
// A player action that moves several values opens an engine::StoreTransaction around its
// steps, so the wallet, the ledger and the rest of the action reach the file together.

#include <string_view>

namespace wallet {

enum class Purse { kCurrency, kLives };

// Adds amount (negative to take) to the purse's total and returns the new total.
int Add(Purse purse, int amount, std::string_view source);

}  // namespace wallet
