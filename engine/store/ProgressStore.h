#pragma once
// The progress store: integers, floats and strings under case-sensitive keys. Every set is
// durable when it returns (the SQLite store); an absent key, or a key holding another type,
// reads as the caller's default. Game code reaches the installed store through Prefs.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Where what the game sets ends up: in the file, or only in this process's memory (a test or a
// tool run, another copy of the game holding the file, a file that cannot be used, or a file
// that refuses the last change: it stays in memory and is retried with the next).
enum class StoreKeeping { kFile, kMemory, kMemoryFileInUse, kMemoryFileUnusable, kFileRefusing };
using StoreValue = std::variant<int32_t, float, std::string>;
struct StoreEntry {
  std::string key;
  StoreValue value;
};

// One change of a wallet's purse, as the ledger keeps it, oldest first. A row whose source is
// kLedgerOpening stands for every older row the ledger no longer holds: its balance is the
// purse's total after them, its amount 0.
struct LedgerRow {
  std::string time;     // when, as the game's clock wrote it
  std::string purse;    // what moved: "currency" or "lives"
  int32_t amount = 0;   // how much, negative when taken
  int32_t balance = 0;  // the purse's total after it
  std::string source;   // where it came from or went: "daily:3", "buy:lives:3", ...
  bool operator==(const LedgerRow&) const = default;
};
inline constexpr std::string_view kLedgerOpening = "opening";
// The ledger keeps at most this many rows, its opening rows included.
inline constexpr size_t kLedgerLength = 2000;
// Drops the oldest rows past kLedgerLength, one opening row a purse standing for them.
void TrimLedger(std::vector<LedgerRow>& rows);

class ProgressStore {
 public:
  virtual ~ProgressStore() = default;
  virtual StoreKeeping keeping() const = 0;
  // How many values were recovered from a damaged file when this store took its place.
  virtual size_t salvaged() const { return 0; }
  virtual int32_t GetInt(std::string_view key, int32_t fallback) const = 0;
  virtual float GetFloat(std::string_view key, float fallback) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // Sets a value of whichever type it holds.
  void Set(std::string_view key, const StoreValue& value);
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Every key and its value, sorted by key (byte order).
  virtual std::vector<StoreEntry> Entries() const = 0;

  // A batch: from BeginBatch to its EndBatch every change is read back at once but reaches the
  // file only at the outermost EndBatch, all of it in one commit or none of it. Batches nest by
  // joining the outer one. Stores that keep nothing on disk have nothing to do.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}

  // The ledger: appended in the same commit as the changes around it (a batch's), cleared with
  // DeleteAll, read oldest first.
  virtual void AppendLedger(const LedgerRow& row) = 0;
  virtual std::vector<LedgerRow> Ledger() const = 0;
};

// A store that lives only as long as the process: tests, and the fallback when the file
// cannot be opened.
class MemoryStore final : public ProgressStore {
 public:
  explicit MemoryStore(StoreKeeping why = StoreKeeping::kMemory) : why_(why) {}
  StoreKeeping keeping() const override { return why_; }
  int32_t GetInt(std::string_view key, int32_t fallback) const override;
  float GetFloat(std::string_view key, float fallback) const override;
  std::string GetString(std::string_view key, std::string_view fallback) const override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<StoreEntry> Entries() const override;
  void AppendLedger(const LedgerRow& row) override;
  std::vector<LedgerRow> Ledger() const override { return ledger_; }
  void DeleteLedger() { ledger_.clear(); }
  // The value under key, or null.
  const StoreValue* Find(std::string_view key) const;

 private:
  using Value = StoreValue;
  StoreKeeping why_;
  std::map<std::string, StoreValue, std::less<>> values_;
  std::vector<LedgerRow> ledger_;
};

// The process-wide store the game reads and writes. An in-memory store until the app (or a
// test) installs another.
class Prefs {
 public:
  static void Install(std::unique_ptr<ProgressStore> store);
  static ProgressStore& store();

  static int32_t GetInt(std::string_view key, int32_t fallback = 0) {
    return store().GetInt(key, fallback);
  }
  // A stored float that cannot be played (not a number, or infinite) reads as the fallback,
  // and is reported on stderr once per key and store; any other value reads as stored.
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {}) {
    return store().GetString(key, fallback);
  }
  static void SetInt(std::string_view key, int32_t v) { store().SetInt(key, v); }
  static void SetFloat(std::string_view key, float v) { store().SetFloat(key, v); }
  static void SetString(std::string_view key, std::string_view v) { store().SetString(key, v); }
  static bool HasKey(std::string_view key) { return store().HasKey(key); }
  static void DeleteKey(std::string_view key) { store().DeleteKey(key); }
  static void DeleteAll() { store().DeleteAll(); }
  static void AppendLedger(const LedgerRow& row) { store().AppendLedger(row); }

 private:
  static inline std::unique_ptr<ProgressStore> store_;
  static inline std::set<std::string, std::less<>> unplayable_;  // keys reported
};

// One player action's writes, kept whole: every change made while it lives is committed
// together when it ends (the outermost one, when they nest), so a process stopped in between
// leaves the action either done or not begun.
class StoreTransaction {
 public:
  StoreTransaction() : store_(&Prefs::store()) { store_->BeginBatch(); }
  ~StoreTransaction() {
    // A store installed meanwhile (a reset) has no batch of ours open.
    if (store_ == &Prefs::store()) store_->EndBatch();
  }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

 private:
  ProgressStore* store_;
};

}  // namespace engine
