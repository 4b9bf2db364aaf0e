// prismroll-sim ledger: the ledger of a data directory's progress store, every change of the
// currency and the lives with its source, checked against the stored wallet.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/options/OptionParser.h"
#include "apps/sim/Commands.h"
#include "engine/platform/DataDirectory.h"
#include "engine/store/SqliteStore.h"
#include "game/meta/Keys.h"
#include "game/meta/Wallet.h"

namespace {

// Goes to stderr, so output piped from stdout holds nothing but the ledger.
void Usage() {
  std::fprintf(stderr,
               "usage: prismroll-sim ledger [--data-dir D] [--table]\n"
               "  prints the ledger of D/progress.db: {rows: [{time, purse, amount, balance,\n"
               "  source}], currency, lives, reconciled}, and fails with the first row that\n"
               "  disagrees with the rows before it or with the stored wallet\n"
               "  --data-dir D   the data directory (default: the game's own)\n"
               "  --table        aligned text instead of JSON\n");
}

// Text columns are aligned left and numbers right, with the header using the same widths as the
// rows. The closing line shows the wallet as stored, to compare with the last balances.
std::string Table(const std::vector<engine::LedgerRow>& rows, int currency, int lives) {
  std::ostringstream out;
  char line[256];
  std::snprintf(line, sizeof line, "%-34s %-8s %11s %11s  %s\n", "time", "purse", "amount",
                "balance", "source");
  out << line;
  for (const engine::LedgerRow& r : rows) {
    std::snprintf(line, sizeof line, "%-34s %-8s %11d %11d  %s\n", r.time.c_str(), r.purse.c_str(),
                  r.amount, r.balance, r.source.c_str());
    out << line;
  }
  out << "stored: currency " << currency << ", lives " << lives << "\n";
  return out.str();
}

// A braced list of pairs that each start with a string becomes a JSON object, and ordered_json
// keeps the keys in the order written. LedgerCommand adds the reconciled key afterwards.
nlohmann::ordered_json Json(const std::vector<engine::LedgerRow>& rows, int currency, int lives) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const engine::LedgerRow& r : rows)
    list.push_back({{"time", r.time},
                    {"purse", r.purse},
                    {"amount", r.amount},
                    {"balance", r.balance},
                    {"source", r.source}});
  return {{"rows", list}, {"currency", currency}, {"lives", lives}};
}

// Prints the whole ledger before reporting the verdict, so a store that fails the check can still
// be inspected. Returns 0 when the rows and the wallet agree and 1 when they do not or the store
// cannot be read.
int LedgerCommand(const std::vector<std::string_view>& args) {
  std::optional<std::string> dataDir;
  bool table = false;
  OptionParser parser("prismroll-sim ledger", Usage);
  parser.Add("--data-dir", OptionParser::Text(dataDir));
  parser.Flag("--table", [&] { table = true; });
  // A value from Parse is an exit code and ends the command here.
  if (const std::optional<int> status = parser.Parse(args)) return *status;
  const std::filesystem::path dir = engine::ResolveDataDirectory(dataDir);
  const std::filesystem::path file = dir / "progress.db";
  std::error_code ec;
  // Tested before opening, so a wrong directory is answered with the path that was tried. With the
  // error code overload, a failed lookup counts as no file instead of throwing.
  if (dir.empty() || !std::filesystem::is_regular_file(file, ec)) {
    std::fprintf(stderr, "prismroll-sim ledger: there is no progress store at %s\n", file.c_str());
    return 1;
  }
  std::string error;
  const auto store = engine::SqliteStore::Open(file, error);
  if (!store) {
    std::fprintf(stderr, "prismroll-sim ledger: %s\n", error.c_str());
    return 1;
  }
  const std::vector<engine::LedgerRow> rows = store->Ledger();
  const int currency = store->GetInt(keys::TotalCurrency, 0);
  // A store without this key counts as holding 3 lives, while missing currency counts as 0.
  const int lives = store->GetInt(keys::TotalLives, 3);
  const std::optional<wallet::Disagreement> wrong = wallet::Reconcile(rows, currency, lives);
  if (table) {
    std::cout << Table(rows, currency, lives);
  } else {
    nlohmann::ordered_json out = Json(rows, currency, lives);
    out["reconciled"] = !wrong;
    std::cout << out.dump() << std::endl;
  }
  if (!wrong) return 0;
  // Row indexes start at 0 and the message counts from 1.
  std::fprintf(stderr, "prismroll-sim ledger: row %zu disagrees: %s\n", wrong->row + 1,
               wrong->what.c_str());
  // The index may lie past the last row, and then there is no row to print. With 5 rows, index 5
  // is reported as row 6 without details.
  if (wrong->row < rows.size()) {
    const engine::LedgerRow& r = rows[wrong->row];
    std::fprintf(stderr, "  %s %s %d %d %s\n", r.time.c_str(), r.purse.c_str(), r.amount, r.balance,
                 r.source.c_str());
  }
  return 1;
}

// The initialiser does the registering, before main uses the command; the value itself is not
// read.
const bool registered = RegisterSimCommand(
    {"ledger", "prints a data directory's ledger and checks it against the wallet",
     &LedgerCommand});

}  // namespace
