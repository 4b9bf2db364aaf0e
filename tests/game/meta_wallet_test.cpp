// The wallet's one door and its ledger: the ledger's check, and a long random walk through the
// menu's claims, boxes, adverts and purchases, with the clock moved both ways and the game
// relaunched now and then, after every step of which the ledger agrees with the wallet.

#include <chrono>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/scene/SceneManager.h"
#include "game/meta/BuyBonus.h"
#include "game/meta/BuyLives.h"
#include "game/meta/BuySkins.h"
#include "game/meta/DailyRewardCalendar.h"
#include "game/meta/Keys.h"
#include "game/meta/RewardBox.h"
#include "game/meta/Wallet.h"
#include "game/services/AdsMain.h"
#include "tests/game/MetaFixture.h"

namespace {

using engine::LedgerRow;

// The amount is the signed change and the balance is the total after it, so a purchase carries a
// negative amount.
LedgerRow Row(const char* purse, int amount, int balance, const char* source = "daily:1") {
  return {"t", purse, amount, balance, source};
}

TEST(WalletLedgerTest, TheFirstRowThatDisagreesIsNamed) {
  constexpr int kMost = std::numeric_limits<int>::max();
  // The totals are what the wallet holds now, and wrongRow is the index of the first bad row. 150
  // followed by +20 should give 170, so a row saying 171 is wrong at index 1. When the rows agree
  // but the wallet does not, the index is one past the last row: one row and a purse of 9000 also
  // give 1. A purse's first row has nothing to follow, so +150 with a balance of 190 is accepted.
  // Near the maximum, the sum stops at the largest int instead of overflowing.
  const struct {
    const char* name;
    std::vector<LedgerRow> rows;
    int currency, lives;
    std::optional<size_t> wrongRow;
  } cases[] = {
      {"no ledger yet", {}, 40, 3, std::nullopt},
      {"a history that adds up",
       {Row("currency", 150, 190), Row("lives", 1, 4, "daily:2"),
        Row("currency", -100, 90, "buy:lives:1")},
       90,
       4,
       std::nullopt},
      {"a row that does not follow",
       {Row("currency", 150, 150), Row("currency", 20, 171)},
       171,
       3,
       1},
      {"a wallet changed behind the ledger", {Row("currency", 150, 150)}, 9000, 3, 1},
      {"a full wallet stays full",
       {Row("currency", 0, kMost - 5), Row("currency", 150, kMost)},
       kMost,
       3,
       std::nullopt},
      {"an opening row starts over",
       {Row("currency", 5, 5), Row("currency", 0, 700, "opening"), Row("currency", 1, 701)},
       701,
       3,
       std::nullopt},
      {"a purse the game has not", {Row("gems", 1, 1)}, 0, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto wrong = wallet::Reconcile(c.rows, c.currency, c.lives);
    // This has to be an ASSERT: the block below reads the expected row, which is empty in the
    // cases that should agree.
    ASSERT_EQ(wrong.has_value(), c.wrongRow.has_value()) << (wrong ? wrong->what : "");
    if (wrong) {
      EXPECT_EQ(wrong->row, *c.wrongRow) << wrong->what;
    }
  }
}

class WalletWalkTest : public MetaTest {
 protected:
  // Inactive objects are included, so offers on closed panels take part in the walk as well.
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
      for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
  }
  // Draws from the walk's own generator to keep the run repeatable, and returns null when the
  // scene has no such component, which callers check.
  template <class T>
  T* Any(std::mt19937& rng) const {
    const std::vector<T*> all = All<T>();
    return all.empty() ? nullptr : all[rng() % all.size()];
  }
  // The caller draws 0 to 11, so numbers below 1 or beyond the list are dropped here. The first
  // wait gives the claim button time to appear, and it is clicked just when it is active; the
  // second lets the payout run out.
  void OpenAndClaimBox(int n) {
    MapManager* m = map();
    if (n < 1 || static_cast<size_t>(n) >= m->rewardbox.size()) return;
    m->OpenRewardBox(n);
    runtime.RunSeconds(1.3);
    if (RewardBox* box = m->rewardbox[static_cast<size_t>(n)].get())
      if (engine::GameObject* claim = box->ClaimButton.get(); claim && claim->activeSelf())
        claim->GetComponent<engine::Button>()->Click();
    runtime.RunSeconds(1.5);
  }
  // Reports a finished advert straight to the handler, so the reward is paid without an advert
  // being shown. The reward type has to be set first, since the handler is given no other hint of
  // the kind.
  void Advert(int kind) {
    AdsMain* ads = AdsMain::initialize.get();
    ASSERT_NE(ads, nullptr);
    ads->RewardType = kind;
    ads->OnAdvertFinished(AdsMain::kPlacement, engine::ShowResult::Finished);
    runtime.RunSeconds(1.5);
  }

  // The member initialiser runs while the fixture is constructed, before SetUp. The clock starts
  // 20000 days after the epoch at local midnight, one hour off UTC, and moves on by hand with
  // Advance.
  engine::FakeClock& clock = engine::Services::Install(
      std::make_unique<engine::FakeClock>(engine::LocalDateTime::FromLocal(
          std::chrono::local_time<engine::Ticks>(std::chrono::hours(24 * 20000)),
          std::chrono::minutes(60))));
};

TEST_F(WalletWalkTest, ARandomWalkThroughEveryPayoutAndPurchaseKeepsTheLedgerReconciled) {
  // The seed is fixed, and plain remainders are used in place of the standard distributions, whose
  // results differ between libraries. A failing step can therefore be replayed by its number.
  std::mt19937 rng(20270102);
  store().SetInt(keys::FirstLaunch, 1);
  store().SetInt(keys::CurrentLevel, 12);
  store().SetInt(keys::TotalCurrency, 2000);
  BootMenu();
  for (int step = 0; step < 1000; ++step) {
    switch (rng() % 9) {
      case 0:
        // Claimed whether or not the day is due; a refused claim must leave ledger and wallet in
        // agreement too.
        if (auto* c = Any<DailyRewardCalendar>(rng)) c->Claim();
        break;
      case 1: {
        // The clock moves on a few hours or days, or back.
        const int hours = static_cast<int>(rng() % 60) - 12;
        // A draw of 0 to 59 less 12 gives -12 to 47 hours. The relaunch follows so that the menu
        // boots at the new time.
        clock.Advance(std::chrono::hours(hours));
        NewProcess();
        BootMenu();
        break;
      }
      case 2:
        OpenAndClaimBox(static_cast<int>(rng() % 12));
        break;
      case 3:
        AdsMain::Day = static_cast<int>(rng() % 6) + 1;
        Advert(static_cast<int>(rng() % 4) + 1);
        break;
      case 4:
        // Offers paid by an advert are passed over here, as adverts have their own step.
        if (auto* b = Any<BuyLives>(rng); b && !b->Ads) b->BuyLive();
        break;
      case 5:
        if (auto* b = Any<BuyBonus>(rng)) b->Buy();
        break;
      case 6:
        if (auto* b = Any<BuySkins>(rng)) b->BuySkin();
        break;
      case 7:
        runtime.RunSeconds(2);  // pending boxes open, fly-ins end
        break;
      default:
        NewProcess();
        BootMenu();
        break;
    }
    // Read from the store and not from the statics, so a payout that changed memory alone shows up
    // in the comparisons below.
    const int currency = store().GetInt(keys::TotalCurrency, 0);
    // The default of 3 serves until a lives total is first stored.
    const int lives = store().GetInt(keys::TotalLives, 3);
    const auto wrong = wallet::Reconcile(store().Ledger(), currency, lives);
    ASSERT_FALSE(wrong) << "step " << step << ": row " << wrong->row << ": " << wrong->what;
    ASSERT_EQ(Menu::TotalCurrency, currency) << "step " << step;
    ASSERT_EQ(Menu::TotalLives, lives) << "step " << step;
  }
  // Every kind of payout and purchase took part.
  std::set<std::string> kinds;
  // Cuts the source at its last colon: daily:1 becomes daily and buy:lives:1 becomes buy:lives. A
  // source without a colon stays whole.
  for (const LedgerRow& r : store().Ledger()) kinds.insert(r.source.substr(0, r.source.rfind(':')));
  // Guards against a walk that passes because it did little. After a change to the steps or the
  // seed, a kind missing here means the walk no longer reaches it.
  for (const char* kind :
       {"daily", "box:map", "box", "advert", "advert:daily", "buy:lives", "buy:bonus", "buy:skin"})
    EXPECT_TRUE(kinds.count(kind)) << kind;
}

}  // namespace
