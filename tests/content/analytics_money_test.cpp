// The analytics summary's money: the wallet's changes by source and sink, in all and by the
// local date of each change, an opening row moving nothing.

#include <gtest/gtest.h>

#include <sstream>

#include "content/analytics/AnalyticsSummary.h"

namespace {

using Change = AnalyticsSummary::MoneyChange;

// Feeds one log event and eight ledger rows through the summary, then checks the same changes
// three ways: totalled per currency in the JSON, split by day, and as a row of the text table.
TEST(AnalyticsMoney, ChangesAddUpBySourceAndSinkAndByDay) {
  AnalyticsSummary summary;
  std::istringstream log(
      R"({"time":"2027-01-04T09:00:00.0000000+01:00","type":"event","name":"LevelStarted","parameters":{"LevelNumber":4,"Purpose":0}})"
      "\n");
  summary.Read(log);
  // Each row holds a time, what changed, a signed amount and a reason. The opening row changes
  // nothing, so no source named after it may appear below.
  summary.ReadMoney({
      {"2027-01-04T08:00:00.0000000+01:00", "currency", 0, "opening"},
      {"2027-01-04T08:00:01.0000000+01:00", "currency", 150, "daily:1"},
      {"2027-01-04T09:10:00.0000000+01:00", "currency", 42, "run:level:4"},
      {"2027-01-04T09:12:00.0000000+01:00", "currency", -150, "buy:skin:1"},
      {"2027-01-05T08:00:00.0000000+01:00", "lives", 1, "daily:2"},
      {"2027-01-05T08:05:00.0000000+01:00", "currency", 120, "box:map:2"},
      {"2027-01-05T08:06:00.0000000+01:00", "currency", 200, "advert:currency"},
      {"2027-01-05T08:30:00.0000000+01:00", "lives", -3, "revive:lives"},
  });
  const nlohmann::ordered_json j = summary.Json();
  // A number ending the reason is dropped before adding up, so box:map:2 counts under box:map,
  // while advert:currency has none and stays whole. Sinks hold positive amounts: the change of
  // -150 is listed as 150.
  EXPECT_EQ(j["money"]["currency"], nlohmann::ordered_json::parse(R"({
      "sources": {"advert:currency": 200, "box:map": 120, "daily": 150, "run:level": 42},
      "sinks": {"buy:skin": 150}})"));
  EXPECT_EQ(j["money"]["lives"], nlohmann::ordered_json::parse(R"({
      "sources": {"daily": 1}, "sinks": {"revive:lives": 3}})"));
  // The second date comes from ledger rows alone, as the log's only event falls on the first.
  ASSERT_EQ(j["days"].size(), 2u);
  EXPECT_EQ(j["days"][0]["date"], "2027-01-04");
  EXPECT_EQ(j["days"][0]["started"], 1);
  EXPECT_EQ(j["days"][0]["money"]["currency"]["sources"],
            nlohmann::ordered_json::parse(R"({"daily": 150, "run:level": 42})"));
  EXPECT_EQ(j["days"][1]["money"]["lives"]["sinks"],
            nlohmann::ordered_json::parse(R"({"revive:lives": 3})"));
  EXPECT_NE(summary.Table().find("currency - buy:skin"), std::string::npos) << summary.Table();
}

TEST(AnalyticsMoney, WithoutTheLedgerThereIsNoMoneySection) {
  AnalyticsSummary summary;
  std::istringstream log("");
  summary.Read(log);
  // ReadMoney was not called here, so the key must be absent, not present and empty.
  EXPECT_FALSE(summary.Json().contains("money"));
}

}  // namespace
