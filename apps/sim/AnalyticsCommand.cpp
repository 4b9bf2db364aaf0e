// prismroll-sim analytics: a summary of a data directory's analytics log, as one JSON object or
// as a table for a person.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/sim/Commands.h"
#include "content/analytics/AnalyticsSummary.h"
#include "engine/core/JsonText.h"
#include "engine/platform/DataDirectory.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/SqliteStore.h"

namespace {

// Printed on stderr even for --help, which leaves stdout to the summary alone, so a script can
// pipe the JSON on.
void Usage() {
  std::fprintf(stderr,
               "usage: prismroll-sim analytics [--data-dir D] [--table]\n"
               "  summarises D/events.jsonl: events by name, levels started, completed and\n"
               "  failed, the tutorial funnel, revives, advert and daily rewards, the frame-rate\n"
               "  probe's decisions and the lines that do not read (damaged_lines), each also by\n"
               "  day (days); with D/progress.db, the wallet's ledger adds money: currency and\n"
               "  lives by source and sink, in all and by day\n"
               "  --data-dir D   the data directory (default: the game's own)\n"
               "  --table        aligned text instead of JSON\n");
}

// The money: the wallet's ledger in the progress store beside the log, when there is one. A
// store that cannot be read leaves the money out, said on stderr; the log's summary stands.
void ReadLedger(const std::filesystem::path& file, AnalyticsSummary& summary) {
  // The error_code overload keeps a failed lookup from throwing. A data directory without a ledger
  // is ordinary, so a missing file returns without a message and the summary goes on from the log
  // alone.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return;
  std::string error;
  const auto store = engine::SqliteStore::Open(file, error);
  if (!store) {
    std::fprintf(stderr, "prismroll-sim analytics: money left out: %s\n", error.c_str());
    return;
  }
  // The store's rows are turned into the summary's own MoneyChange records, field by field, before
  // they are handed over in one call.
  std::vector<AnalyticsSummary::MoneyChange> changes;
  for (const engine::LedgerRow& r : store->Ledger())
    changes.push_back({r.time, r.purse, r.amount, r.source});
  summary.ReadMoney(changes);
}

// Status 2 means the arguments were wrong, 1 that there was no directory or no log to read, 0 that
// a summary or the usage was printed.
int AnalyticsCommand(const std::vector<std::string_view>& args) {
  std::optional<std::string> dataDir;
  bool table = false;
  for (size_t i = 0; i < args.size(); ++i) {
    // As the last word, --data-dir has no value, fails this test and ends in the refusal below.
    // Given twice, the later directory wins.
    if (args[i] == "--data-dir" && i + 1 < args.size()) {
      dataDir = std::string(args[++i]);
    } else if (args[i] == "--table") {
      table = true;
    } else if (args[i] == "--help" || args[i] == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "prismroll-sim analytics: unexpected %.*s\n",
                   static_cast<int>(args[i].size()), args[i].data());
      Usage();
      return 2;
    }
  }
  const std::filesystem::path dir = engine::ResolveDataDirectory(dataDir);
  if (dir.empty()) {
    std::fprintf(stderr, "prismroll-sim analytics: no data directory; name one with --data-dir\n");
    return 1;
  }
  // The log is required while progress.db beside it is optional: a missing log ends the command, a
  // missing ledger only leaves the money out.
  const std::filesystem::path file = dir / "events.jsonl";
  std::ifstream log(file);
  if (!log) {
    std::fprintf(stderr, "prismroll-sim analytics: there is no analytics log at %s\n",
                 file.c_str());
    return 1;
  }
  // Both readers fill this one object, so it is printed only after the log and the ledger have
  // been read.
  AnalyticsSummary summary;
  summary.Read(log);
  ReadLedger(dir / "progress.db", summary);
  if (table)
    std::cout << summary.Table();
  else
    std::cout << engine::JsonText(summary.Json()) << std::endl;
  return 0;
}

// The initialiser runs for its side effect: it enters the command in the program's table, and the
// function itself stays private to this file.
const bool registered = RegisterSimCommand(
    {"analytics", "summarises the analytics log of a data directory", &AnalyticsCommand});

}  // namespace
