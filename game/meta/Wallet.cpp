/*
 * Changes a purse and audits the ledger of those changes. Add updates the total in Menu, stores it
 * and appends a row with the amount and the resulting balance; Reconcile replays such rows with
 * the same saturating addition, then compares the last balances with the stored totals. Both must
 * keep the same arithmetic and purse names, or good rows would be reported as disagreements.
 */
#include "game/meta/Wallet.h"

#include <map>

#include "engine/platform/Clock.h"
#include "engine/platform/Services.h"
#include "game/core/Saturating.h"
#include "game/meta/Keys.h"
#include "game/meta/Menu.h"

namespace wallet {

std::string_view PurseName(Purse purse) {
  return purse == Purse::kCurrency ? "currency" : "lives";
}

int Add(Purse purse, int amount, std::string_view source) {
  const bool currency = purse == Purse::kCurrency;
  int& total = currency ? Menu::TotalCurrency : Menu::TotalLives;
  total = AddSaturating(total, amount);
  engine::Prefs::SetInt(currency ? keys::TotalCurrency : keys::TotalLives, total);
  // The row keeps the requested amount even when the total was clipped: 2147483640 plus 10 is
  // written as amount 10, balance 2147483647, which Reconcile works out again.
  engine::Prefs::AppendLedger({engine::FormatRoundTrip(engine::Services::clock().Now()),
                               std::string(PurseName(purse)), amount, total, std::string(source)});
  return total;
}

std::optional<Disagreement> Reconcile(const std::vector<engine::LedgerRow>& rows,
                                      int storedCurrency, int storedLives) {
  // std::less<> lets find take PurseName's string_view without building a string.
  std::map<std::string, int, std::less<>> balances;
  for (size_t i = 0; i < rows.size(); ++i) {
    const engine::LedgerRow& r = rows[i];
    if (r.purse != PurseName(Purse::kCurrency) && r.purse != PurseName(Purse::kLives))
      return Disagreement{i, "no such purse '" + r.purse + "'"};
    const auto before = balances.find(r.purse);
    // The first row of a purse starts from whatever the wallet held before the ledger.
    const bool opens = before == balances.end() || r.source == engine::kLedgerOpening;
    // After a balance of 50, an amount of -20 must leave 30; an opening row is accepted with the
    // balance it states.
    const int expected = opens ? r.balance : AddSaturating(before->second, r.amount);
    if (r.balance != expected)
      return Disagreement{i, r.purse + " should be " + std::to_string(expected) +
                                 " after it, not " + std::to_string(r.balance)};
    balances[r.purse] = r.balance;
  }
  const std::pair<Purse, int> stored[] = {{Purse::kCurrency, storedCurrency},
                                          {Purse::kLives, storedLives}};
  for (const auto& [purse, value] : stored) {
    const auto it = balances.find(PurseName(purse));
    if (it != balances.end() && it->second != value)
      return Disagreement{rows.size(), "the stored " + std::string(PurseName(purse)) + " is " +
                                           std::to_string(value) + ", the ledger says " +
                                           std::to_string(it->second)};
  }
  return std::nullopt;
}

}  // namespace wallet
