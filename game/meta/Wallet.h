#pragma once
// Every change of the wallet goes through here: currency and lives move by a signed amount,
// stop at an int's limits instead of wrapping, are stored at once and are written down in the
// ledger with where they came from or went ("daily:1", "box:map:2", "buy:lives:3", ...).
//
// A player action that moves several values opens an engine::StoreTransaction around its
// steps, so the wallet, the ledger and the rest of the action reach the file together.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/ProgressStore.h"

namespace wallet {

enum class Purse { kCurrency, kLives };

// The ledger's name of a purse: "currency" or "lives".
std::string_view PurseName(Purse purse);

// Adds amount (negative to take) to the purse's total and returns the new total.
int Add(Purse purse, int amount, std::string_view source);

// Where a ledger stops agreeing with itself or with the stored wallet.
struct Disagreement {
  size_t row = 0;  // the row's index, or the number of rows when the stored wallet disagrees
  std::string what;
};

// Checks that each row's balance is the purse's balance before it plus its amount (stopping at
// the int's limits), and that the last balance of each purse is the stored wallet; an opening
// row starts its purse anew. A purse the ledger never names is not checked.
std::optional<Disagreement> Reconcile(const std::vector<engine::LedgerRow>& rows,
                                      int storedCurrency, int storedLives);

}  // namespace wallet
