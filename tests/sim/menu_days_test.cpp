// A week of visits through prismroll-sim menu: each call is a new process on the same data
// directory, one day after the last, so nothing can survive between them but the store.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the menu command through a shell pipe and checks the JSON it prints against sums the tests
// keep themselves. Menu turns a day number into a fixed clock time and passes it to Sim, which
// hands back the exit status and parsed output. What a box pays is not written into the tests:
// Paid adds it up from the listed openings, and the balance must grow by that amount. The fixture
// gives each test its own directory, prepared by playing two levels, so visits within a test share
// progress but tests do not.
struct SimRun {
  int status = -1;
  nlohmann::json out;
};

SimRun Sim(const std::string& arguments) {
  const std::string command = std::string(PRISMROLL_SIM) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string text;
  std::array<char, 4096> buffer{};
  while (pipe && fgets(buffer.data(), buffer.size(), pipe)) text += buffer.data();
  SimRun r;
  // pclose gives a wait status, not an exit code: an exit with 1 typically arrives as 256. Compare
  // it with zero only.
  r.status = pipe ? pclose(pipe) : -1;
  // With exceptions turned off, text that is not JSON gives a discarded value instead of throwing,
  // so the caller can still check the status.
  r.out = nlohmann::json::parse(text, nullptr, false);
  return r;
}

class MenuDaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("prismroll-menu-days-" +
           std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The seed and test name can repeat between runs, so progress left by a run that never reached
    // TearDown is cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The calendar opens at level 3.
    for (int level : {1, 2})
      ASSERT_EQ(
          Sim("play --autopilot --level " + std::to_string(level) + " --data-dir " + dir.string())
              .status,
          0);
  }
  void TearDown() override { fs::remove_all(dir); }
  SimRun Menu(int day, const std::string& actions) {
    char now[64];
    // The day is padded to two digits: 3 gives 2026-12-03T10:00:00.0000000+01:00.
    std::snprintf(now, sizeof now, "2026-12-%02dT10:00:00.0000000+01:00", day);
    return Sim("menu --data-dir " + dir.string() + " --now " + now +
               (actions.empty() ? "" : " --do " + actions));
  }
  // Openings are a list of boxes, each a list of slots. Slots of other kinds are skipped, and an
  // empty list sums to 0.
  static int Paid(const nlohmann::json& openings, const char* kind) {
    int sum = 0;
    for (const auto& opening : openings)
      for (const auto& slot : opening)
        if (slot["kind"] == kind) sum += slot["amount"].get<int>();
    return sum;
  }
  fs::path dir;
};

TEST_F(MenuDaysTest, SixDaysPayTheirRewardsAndNothingIsLostBetweenVisits) {
  struct Day {
    const char* actions;
    int currency, lives, boxes;
  };
  // These are the calendar's own rewards; what the boxes on days 3 and 6 contain is added later
  // from the output.
  const Day week[] = {
      {"claim-daily", 150, 0, 0}, {"claim-daily", 0, 1, 0}, {"claim-daily,open-pending", 0, 0, 1},
      {"claim-daily", 300, 0, 0}, {"claim-daily", 0, 2, 0}, {"claim-daily,open-pending", 0, 0, 2}};
  // Playing the levels may already have paid something, so the totals start from a visit the day
  // before the first claim.
  SimRun before = Sim("menu --data-dir " + dir.string() + " --now 2026-11-30T10:00:00+01:00");
  ASSERT_EQ(before.status, 0);
  int currency = before.out["currency"], lives = before.out["lives"];
  // The totals run on across visits: by day 4 the calendar alone has added 150 + 300 = 450
  // currency, so a loss on one day also fails the later ones.
  for (int d = 0; d < 6; ++d) {
    SCOPED_TRACE("day " + std::to_string(d + 1));
    const SimRun r = Menu(d + 1, week[d].actions);
    ASSERT_EQ(r.status, 0) << r.out.dump();
    EXPECT_EQ(r.out["last_reward"], d + 1);
    EXPECT_EQ(r.out["day_available"], 0);
    EXPECT_EQ(r.out["openings"].size(), static_cast<size_t>(week[d].boxes));
    currency += week[d].currency + Paid(r.out["openings"], "currency");
    lives += week[d].lives + Paid(r.out["openings"], "life");
    EXPECT_EQ(r.out["currency"], currency);
    EXPECT_EQ(r.out["lives"], lives);
    EXPECT_EQ(r.out["pending_boxes"], 0);
  }
  // The next visit the same day finds nothing to claim and says why.
  const SimRun again = Menu(6, "claim-daily");
  EXPECT_NE(again.status, 0);
  EXPECT_EQ(again.out["error"]["action"], "claim-daily");
  EXPECT_EQ(again.out["currency"], currency);
}

TEST_F(MenuDaysTest, ABoxDaysBoxLeftUnopenedWaitsForTheNextVisit) {
  SimRun before;
  // After the loop, before holds day 3's output, taken while the box was still unopened.
  for (int d = 1; d <= 3; ++d) ASSERT_EQ((before = Menu(d, "claim-daily")).status, 0);
  // The next visit opens it by itself, lists it and pays it; the player claims it.
  const SimRun r = Menu(3, "claim-box");
  ASSERT_EQ(r.status, 0) << r.out.dump();
  EXPECT_EQ(r.out["pending_boxes"], 0);
  ASSERT_EQ(r.out["openings"].size(), 1u) << r.out.dump();
  EXPECT_EQ(r.out["currency"].get<int>(),
            before.out["currency"].get<int>() + Paid(r.out["openings"], "currency"));
  EXPECT_EQ(r.out["lives"].get<int>(),
            before.out["lives"].get<int>() + Paid(r.out["openings"], "life"));
  EXPECT_NE(Menu(3, "open-pending").status, 0) << "nothing is owed any more";
}

TEST_F(MenuDaysTest, TheAdvertsBoxIsListedWithWhatItPaid) {
  // A visit without actions on the same day gives the starting balance, so the difference is the
  // advert's box alone.
  const SimRun before = Menu(1, "");
  const SimRun r = Menu(1, "advert-box");
  ASSERT_EQ(r.status, 0) << r.out.dump();
  ASSERT_EQ(r.out["openings"].size(), 1u) << r.out.dump();
  EXPECT_EQ(r.out["currency"].get<int>(),
            before.out["currency"].get<int>() + Paid(r.out["openings"], "currency"));
  EXPECT_EQ(r.out["lives"].get<int>(),
            before.out["lives"].get<int>() + Paid(r.out["openings"], "life"));
}

TEST_F(MenuDaysTest, LockedBoxesAndMissingClaimsAreRefusedWithAReason) {
  const SimRun locked = Menu(1, "open-box:1");
  EXPECT_NE(locked.status, 0);
  EXPECT_EQ(locked.out["error"]["action"], "open-box:1");
  EXPECT_NE(locked.out["error"]["message"].get<std::string>().find("locked"), std::string::npos);
  EXPECT_NE(Menu(1, "claim-box").status, 0);
  // The refused actions must not have spoiled the directory: a plain visit still works.
  EXPECT_TRUE(Menu(1, "").out["frontier_visible"].get<bool>());
}

}  // namespace
