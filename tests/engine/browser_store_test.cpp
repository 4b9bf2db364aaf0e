#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/BrowserStore.h"

using namespace engine;
using namespace std::string_literals;

namespace {

// The page's storage as a map that outlives the stores opened on it (a reload), and can refuse
// writes the way a full quota does.
struct Page {
  std::map<std::string, std::string> slots;
  bool refuse = false;
  int setsLeft = -1;  // the page closes after this many more sets (-1: never)
};

class FakeSlots final : public StorageSlots {
 public:
  explicit FakeSlots(std::shared_ptr<Page> page) : page_(std::move(page)) {}
  std::vector<std::pair<std::string, std::string>> List(const std::string& prefix) override {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, text] : page_->slots)
      if (name.compare(0, prefix.size(), prefix) == 0) out.emplace_back(name, text);
    return out;
  }
  bool Set(const std::string& name, const std::string& text) override {
    if (page_->setsLeft == 0) page_->refuse = true;
    if (page_->setsLeft > 0) --page_->setsLeft;
    if (page_->refuse) return false;
    page_->slots[name] = text;
    return true;
  }
  bool Remove(const std::string& name) override {
    if (page_->refuse) return false;
    page_->slots.erase(name);
    return true;
  }

 private:
  std::shared_ptr<Page> page_;
};

std::unique_ptr<BrowserStore> Open(const std::shared_ptr<Page>& page) {
  return std::make_unique<BrowserStore>(std::make_unique<FakeSlots>(page));
}

// Float comparison would hide what matters here: -0.0f equals 0.0f, and a NaN does not equal
// itself. Comparing the bits tells them apart.
uint32_t Bits(float f) {
  uint32_t b = 0;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

TEST(BrowserStore, EveryValueComesBackAfterAReloadWithItsTypeAndBits) {
  auto page = std::make_shared<Page>();
  // The lowest integer is written as a subtraction because 2147483648 does not fit an int literal.
  // The s suffix keeps the bytes after the NUL, which a plain C string would cut off.
  const std::vector<StoreEntry> values = {
      {"Int", int32_t{-2147483647 - 1}},
      {"Max", std::numeric_limits<int32_t>::max()},
      {"NegZero", -0.0f},
      {"Tiny", std::numeric_limits<float>::denorm_min()},
      {"Nan", std::numeric_limits<float>::quiet_NaN()},
      {"Text", "Hello, Prismroll ✓"s},
      {"Empty", ""s},
      {"Bytes", "a\0b\xff\xc0\x80"s},  // a NUL, a stray byte and an overlong form
      {"Surrogate", "\xed\xa0\x80"s},
  };
  {
    // This scope destroys the first store before the second opens, so the values can only come
    // back through the page.
    auto store = Open(page);
    for (const StoreEntry& e : values) {
      if (const auto* i = std::get_if<int32_t>(&e.value)) store->SetInt(e.key, *i);
      if (const auto* f = std::get_if<float>(&e.value)) store->SetFloat(e.key, *f);
      if (const auto* s = std::get_if<std::string>(&e.value)) store->SetString(e.key, *s);
    }
  }
  auto reloaded = Open(page);
  ASSERT_EQ(reloaded->Entries().size(), values.size());
  for (const StoreEntry& e : values) {
    SCOPED_TRACE(e.key);
    const StoreEntry* got = nullptr;
    // Held in a local because got points into it after the loop ends.
    const std::vector<StoreEntry> entries = reloaded->Entries();
    for (const StoreEntry& r : entries)
      if (r.key == e.key) got = &r;
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->value.index(), e.value.index());
    if (const auto* f = std::get_if<float>(&e.value)) {
      EXPECT_EQ(Bits(std::get<float>(got->value)), Bits(*f));
    } else {
      EXPECT_EQ(got->value, e.value);
    }
  }
  // Readable text stays readable in the page's storage; other bytes go in hex.
  EXPECT_EQ(page->slots.at("prismroll.Text"), "sHello, Prismroll ✓");
  EXPECT_EQ(page->slots.at("prismroll.Int"), "i-2147483648");
  EXPECT_EQ(page->slots.at("prismroll.Bytes"), "x610062ffc080");
}

TEST(BrowserStore, DamagedSlotsAndOtherPagesKeysAreSkipped) {
  auto page = std::make_shared<Page>();
  // Each text is also part of its key, so the ten stay separate slots. Among them are a number too
  // large for 32 bits, float texts of three and nine digits instead of eight, and hex of odd
  // length.
  for (const char* bad :
       {"", "i", "i12x", "i99999999999", "f123", "fzzzzzzzz", "f3f8000001", "x1", "xzz", "q5"})
    page->slots["prismroll.bad" + std::string(bad)] = bad;
  page->slots["prismroll.Good"] = "i7";
  page->slots["other.Key"] = "i1";
  auto store = Open(page);
  ASSERT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->GetInt("Good", 0), 7);
  // A wrong type reads as the default, as in every store.
  EXPECT_EQ(store->GetString("Good", "none"), "none");
  // Ten damaged slots, Good and other.Key make twelve.
  EXPECT_EQ(page->slots.size(), 12u);  // nothing is removed on reading
}

TEST(BrowserStore, ARefusedWriteIsKeptAndWrittenWithTheNextOne) {
  auto page = std::make_shared<Page>();
  auto store = Open(page);
  page->refuse = true;
  store->SetInt("Coins", 40);
  // Deleting a key that was never set still needs a write, so it waits beside Coins and the count
  // becomes 2.
  store->DeleteKey("Never");
  EXPECT_EQ(store->GetInt("Coins", 0), 40);
  EXPECT_EQ(store->pendingWrites(), 2u);
  EXPECT_TRUE(page->slots.empty());
  page->refuse = false;
  // The first write that succeeds takes the waiting ones with it, so Coins arrives without being
  // set again.
  store->SetInt("Lives", 5);
  EXPECT_EQ(store->pendingWrites(), 0u);
  EXPECT_EQ(page->slots.at("prismroll.Coins"), "i40");
  EXPECT_EQ(page->slots.at("prismroll.Lives"), "i5");
}

TEST(BrowserStore, DeletesReachThePageIncludingSlotsWrittenSince) {
  auto page = std::make_shared<Page>();
  auto store = Open(page);
  store->SetInt("A", 1);
  store->SetFloat("B", 2.5f);
  store->DeleteKey("A");
  EXPECT_FALSE(page->slots.count("prismroll.A"));
  // 2.5 is 1.25 times 2, which gives a biased exponent of 128 and a fraction of 0.25: 0x40200000.
  EXPECT_EQ(page->slots.at("prismroll.B"), "f40200000");
  // Placed behind the open store's back. DeleteAll must find it by its prefix on the page, as the
  // store never set it, and must leave other.Key alone.
  page->slots["prismroll.FromAnotherTab"] = "i3";
  page->slots["other.Key"] = "i1";
  store->DeleteAll();
  EXPECT_TRUE(store->Entries().empty());
  EXPECT_EQ(page->slots.size(), 1u);
  EXPECT_TRUE(page->slots.count("other.Key"));
  EXPECT_TRUE(Open(page)->Entries().empty());
}

// A page closed in the middle of a batch: the next opening finds the batch slot and completes
// it, so the wallet never has half an action.
TEST(BrowserStore, ABatchCutShortIsCompletedByTheNextOpening) {
  auto page = std::make_shared<Page>();
  auto store = Open(page);
  store->SetInt("TotalCurrency", 400);
  store->SetInt("Gone", 1);
  page->setsLeft = 2;  // the batch slot and one key, then the page is closed
  store->BeginBatch();
  store->SetInt("TotalCurrency", 100);
  store->SetInt("TotalLives", 6);
  store->DeleteKey("Gone");
  store->SetString("Note", "a\0b"s);
  store->AppendLedger({"2026-12-24T10:00:00.0000000+01:00", "currency", -300, 100, "buy:lives:3"});
  store->EndBatch();
  ASSERT_TRUE(page->slots.count(BrowserStore::BatchSlot()));
  store.reset();
  page->refuse = false;
  page->setsLeft = -1;
  auto reopened = Open(page);
  EXPECT_EQ(reopened->GetInt("TotalCurrency", 0), 100);
  EXPECT_EQ(reopened->GetInt("TotalLives", 0), 6);
  EXPECT_EQ(reopened->GetString("Note", ""), "a\0b"s);
  EXPECT_FALSE(reopened->HasKey("Gone"));
  ASSERT_EQ(reopened->Ledger().size(), 1u);
  EXPECT_EQ(reopened->Ledger()[0].source, "buy:lives:3");
  EXPECT_EQ(Open(page)->Ledger(), reopened->Ledger());  // the ledger slot is on the page now
  EXPECT_FALSE(page->slots.count(BrowserStore::BatchSlot()));
  EXPECT_EQ(page->slots.at("prismroll.TotalLives"), "i6");
  EXPECT_FALSE(page->slots.count("prismroll.Gone"));
}

}  // namespace
