#pragma once
// The progress store of the browser build. Each key lives in a slot of the page's storage (the
// browser's local storage, kept across reloads and closed tabs), under the game's name, ".", and
// the key ("mygame.Coins"), its value written as text that keeps the type and the exact bits:
// "i" and the integer, "f" and the float's bits in hex, "s" and the text (or "x" and its bytes in
// hex when they are not UTF-8 the page could keep). Every set is handed to the browser before it
// returns; a set the browser refuses (its quota) is reported once, kept in memory and tried again
// with the next.
// A batch of several changes is first handed over as one slot ("mygame:batch") and only then
// applied key by key, so a page closed in between finds it at its next opening and completes it.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/ProgressStore.h"

namespace engine {

// The page's storage as the store needs it; the browser build backs it with local storage.
class StorageSlots {
 public:
  virtual ~StorageSlots() = default;
  // Every slot whose name starts with prefix, the prefix left on.
  virtual std::vector<std::pair<std::string, std::string>> List(const std::string& prefix) = 0;
  virtual bool Set(const std::string& name, const std::string& text) = 0;
  virtual bool Remove(const std::string& name) = 0;
};

class BrowserStore final : public ProgressStore {
 public:
  // The slots' names start with the game's name (AppIdentity.h).
  static std::string Prefix();
  static std::string BatchSlot();
  static std::string LedgerSlot();

  // Reads every slot of the game; a slot whose text is not a value is left alone and skipped.
  explicit BrowserStore(std::unique_ptr<StorageSlots> slots);

  static std::string Encode(const StoreValue& value);
  static std::optional<StoreValue> Decode(const std::string& text);

  StoreKeeping keeping() const override {
    return reported_ ? StoreKeeping::kFileRefusing : StoreKeeping::kFile;
  }
  int32_t GetInt(std::string_view key, int32_t fallback) const override {
    return values_.GetInt(key, fallback);
  }
  float GetFloat(std::string_view key, float fallback) const override {
    return values_.GetFloat(key, fallback);
  }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    return values_.GetString(key, fallback);
  }
  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<StoreEntry> Entries() const override { return values_.Entries(); }
  void BeginBatch() override { ++depth_; }
  void EndBatch() override;
  void AppendLedger(const LedgerRow& row) override;
  std::vector<LedgerRow> Ledger() const override { return values_.Ledger(); }
  static std::string EncodeLedger(const std::vector<LedgerRow>& rows);
  static std::vector<LedgerRow> DecodeLedger(std::string_view text);

  // Keys whose last change the browser has not taken yet.
  size_t pendingWrites() const { return pending_.size(); }

 private:
  // Hands the key's current value (or its absence) to the browser; false when refused.
  bool Write(const std::string& key);
  void Changed(std::string_view key);
  // Hands every pending key to the browser, several through the batch slot first.
  void Flush();
  bool WriteBatch();
  // Completes a batch a closed page left behind.
  void FinishBatch();
  void Take(const std::string& key, const std::optional<StoreValue>& value);
  void ReadLedger(std::string_view text);

  std::unique_ptr<StorageSlots> slots_;
  MemoryStore values_;
  std::set<std::string, std::less<>> pending_;
  bool reported_ = false;
  int depth_ = 0;
  bool batchOnPage_ = false;
  bool ledgerChanged_ = false;  // the ledger slot is behind the ledger  // the batch slot is on the
                                // page, not yet applied whole
};

}  // namespace engine
