/*
 * Keeps progress values and the ledger in memory, trims ledgers to their length, and routes the
 * game's process-wide reads to whichever store is installed. MemoryStore holds one map for all
 * value types, and its getters hand back the fallback for a missing key or another type.
 * TrimLedger works on a plain vector of rows, so a store that keeps its ledger elsewhere can load,
 * trim and rewrite it. Prefs owns the installed store and filters non-finite floats on the way
 * out.
 */
#include "engine/store/ProgressStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/AppIdentity.h"

namespace engine {

// The variant holds exactly one type, so one setter runs, and being virtual it applies the
// concrete store's own way of saving.
void ProgressStore::Set(std::string_view key, const StoreValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) SetInt(key, *i);
  if (const auto* f = std::get_if<float>(&value)) SetFloat(key, *f);
  if (const auto* t = std::get_if<std::string>(&value)) SetString(key, *t);
}

int32_t MemoryStore::GetInt(std::string_view key, int32_t fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // No conversion between types: a key holding the float 3.0 reads here as the fallback, not 3.
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : fallback;
}

float MemoryStore::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(fallback);
}

// A key already there is overwritten in place: a run that sets the same keys over and over
// takes nothing from the heap.
template <typename T>
static void SetValue(std::map<std::string, StoreValue, std::less<>>& values, std::string_view key,
                     T value) {
  if (auto it = values.find(key); it != values.end())
    it->second = std::move(value);
  else
    values.emplace(std::string(key), std::move(value));
}

void MemoryStore::SetInt(std::string_view key, int32_t value) {
  SetValue(values_, key, value);
}
void MemoryStore::SetFloat(std::string_view key, float value) {
  SetValue(values_, key, value);
}
void MemoryStore::SetString(std::string_view key, std::string_view value) {
  SetValue(values_, key, std::string(value));
}
bool MemoryStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}
void MemoryStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}
void MemoryStore::DeleteAll() {
  values_.clear();
  ledger_.clear();
}

void MemoryStore::AppendLedger(const LedgerRow& row) {
  ledger_.push_back(row);
  // Trimmed a tenth at a time, so that a full ledger is not rewritten with every row.
  if (ledger_.size() > kLedgerLength + kLedgerLength / 10) TrimLedger(ledger_);
}

void TrimLedger(std::vector<LedgerRow>& rows) {
  if (rows.size() <= kLedgerLength) return;
  // Room for an opening row of each purse among the rows kept.
  std::vector<LedgerRow> openings;
  // With 2201 rows of two purses, cut starts at 201; 2000 kept rows plus two openings are too
  // many, so it grows to 203, leaving 1998 + 2 = 2000.
  size_t cut = rows.size() - kLedgerLength;
  for (;;) {
    openings.clear();
    for (size_t i = 0; i < cut; ++i) {
      auto same = [&](const LedgerRow& o) { return o.purse == rows[i].purse; };
      LedgerRow opening = rows[i];
      opening.amount = 0;
      opening.source = std::string(kLedgerOpening);
      // A later row of the same purse replaces the earlier one, so the opening ends with the time
      // and balance of the last row cut. An opening from a former trim is folded in the same way.
      if (auto it = std::find_if(openings.begin(), openings.end(), same); it != openings.end())
        *it = std::move(opening);
      else
        openings.push_back(std::move(opening));
    }
    if (rows.size() - cut + openings.size() <= kLedgerLength || cut == rows.size()) break;
    ++cut;
  }
  // Erase before inserting: cut counts from the front of the original rows.
  rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(cut));
  rows.insert(rows.begin(), openings.begin(), openings.end());
}

std::vector<StoreEntry> MemoryStore::Entries() const {
  std::vector<StoreEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, value});
  return out;
}

// The pointer aims into the map: it lasts until the key is erased, and a later set of that key
// changes what it shows.
const StoreValue* MemoryStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// Replacing the store destroys the old one, so references from store() must not be kept across
// this call. Clearing the reported keys lets the new store report its own.
void Prefs::Install(std::unique_ptr<ProgressStore> store) {
  store_ = std::move(store);
  unplayable_.clear();
}

float Prefs::GetFloat(std::string_view key, float fallback) {
  const float v = store().GetFloat(key, fallback);
  if (std::isfinite(v)) return v;
  if (unplayable_.insert(std::string(key)).second)
    std::fprintf(stderr,
                 "%s: the stored \"%.*s\" is %s, which cannot be played; reading it as "
                 "%g\n",
                 Identity().name.c_str(), static_cast<int>(key.size()), key.data(),
                 std::isnan(v) ? "not a number" : "infinite", static_cast<double>(fallback));
  return fallback;
}

ProgressStore& Prefs::store() {
  // Also covers a null passed to Install: the next access creates an empty memory store.
  if (!store_) store_ = std::make_unique<MemoryStore>();
  return *store_;
}

}  // namespace engine
