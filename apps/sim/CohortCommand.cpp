// prismroll-sim cohort: a population of simulated players over simulated days, each on a store
// of its own, run as separate processes of this program (the engine's state is process-wide)
// on as many cores as asked; the result for a seed is the same whatever --jobs is. --shard I/N
// runs one slice of the same cohort, cohort-merge joins slices into what one run writes, and
// --compare draws two cohorts side by side.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "apps/options/OptionParser.h"
#include "apps/sim/CohortPlayer.h"
#include "apps/sim/CohortReport.h"
#include "apps/sim/Commands.h"
#include "content/loader/ContentDirectory.h"
#include "engine/core/JsonText.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that each player
// process gets the parent's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// What identifies a cohort. Its JSON is stored in cohort.json and compared whole when slices are
// joined, so a setting that changes the players' results belongs here, while one that does not,
// such as the number of jobs, must stay out or equal slices would no longer match.
struct CohortSetup {
  int players = 10, days = 7;
  double skillLow = 0.5, skillHigh = 0.95;
  uint64_t seed = 0;
  std::string content;  // the digest of the content it plays, in hex

  ordered_json Json() const {
    return {{"players", players},
            {"days", days},
            {"skills", {skillLow, skillHigh}},
            {"seed", seed},
            {"content", content}};
  }
  // Seventeen significant digits bring a double back exactly, so a player process parses the same
  // bounds its parent holds: 0.95 is written as 0.94999999999999996 and reads back as the same
  // value. The stream's default of six digits could shift a player's skill.
  std::string SkillsText() const {
    std::ostringstream text;
    text.precision(17);
    text << skillLow << ":" << skillHigh;
    return text.str();
  }
};

// One slice of a cohort, counted from 1; the default 1/1 is the whole cohort.
struct Shard {
  int index = 1, of = 1;
  // Players are dealt out in turn rather than in blocks: slice 2 of 3 takes players 1, 4, 7 and so
  // on. As skill rises with the index, each slice gets a spread of skills.
  bool Takes(int player) const { return player % of == index - 1; }
  // A whole cohort is written as null, which JoinSlices reads back as slice 1 of 1.
  ordered_json Json() const {
    return of == 1 ? ordered_json() : ordered_json{{"index", index}, {"of", of}};
  }
};

void Usage() {
  std::fprintf(
      stderr,
      "usage: prismroll-sim cohort --players N --days D [options]\n"
      "       prismroll-sim cohort --compare DIR_A DIR_B [--out DIR]\n"
      "  simulates N players for D days, each on a store of its own: two or three sessions a\n"
      "  day that claim the daily reward, open boxes, play the frontier level until the\n"
      "  session's attempts are spent, watch adverts and shop as a player would, and ride\n"
      "  the endless run once a day; writes DIR/cohort.json, DIR/report.html and\n"
      "  DIR/pictures/*.svg, and keeps each player's progress.db and events.jsonl in\n"
      "  DIR/players/NNNN. Progress goes to stderr.\n"
      "  --skills A:B       skills spread evenly over the players, A to B (default 0.5:0.95)\n"
      "  --seed S           the cohort's seed (default 0)\n"
      "  --out DIR          where to write (default cohort)\n"
      "  --jobs J           players simulated at once (default: every core)\n"
      "  --shard I/N        only the Ith of N slices of the cohort (join with cohort-merge)\n"
      "  --compare A B      a report of the cohorts in directories A and B, side by side\n");
}

// The reader keeps a reference to setup, so setup must outlive the parser. Both the cohort and the
// single player parse --skills through here, which keeps the text from SkillsText readable on the
// other side.
OptionParser::Take Skills(CohortSetup& setup) {
  return {
      "a skill 0..1 or a range A:B", [&setup](std::string_view v) {
        // Without a colon, substr(0, npos) is the whole text and the one number becomes both ends,
        // so 0.8 means 0.8:0.8. With 0.5:0.95 the colon is at 3 and each side is read on its own.
        const size_t colon = v.find(':');
        double a = 0, b = 0;
        if (!OptionParser::ReadNumber(v.substr(0, colon), a)) return false;
        b = a;
        if (colon != std::string_view::npos && !OptionParser::ReadNumber(v.substr(colon + 1), b))
          return false;
        setup.skillLow = a;
        setup.skillHigh = b;
        return a >= 0 && b <= 1 && a <= b;
      }};
}

// Both numbers are read as long long and checked against their limits before they are narrowed to
// int, and shard is left untouched unless the whole value is good.
OptionParser::Take ShardOf(Shard& shard) {
  return {"I/N with 1 <= I <= N", [&shard](std::string_view v) {
            const size_t slash = v.find('/');
            long long i = 0, n = 0;
            if (slash == std::string_view::npos || !OptionParser::ReadInt(v.substr(0, slash), i) ||
                !OptionParser::ReadInt(v.substr(slash + 1), n) || n < 1 || n > 100000 || i < 1 ||
                i > n)
              return false;
            shard = {static_cast<int>(i), static_cast<int>(n)};
            return true;
          }};
}

// Pads to four digits, so player 7 lives in 0007; a larger index simply gets longer, as in 12345.
// The parent and ReadPlayers must both use this name to find the same directory.
std::string PlayerDirName(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d", index);
  return name;
}

// Fills error and returns false for a file that cannot be opened, is malformed or holds something
// other than an object, so callers may look up keys at once.
bool ReadJson(const fs::path& file, ordered_json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  // The last argument turns parse exceptions off: malformed text yields a discarded value, which
  // the next test catches.
  out = ordered_json::parse(in, nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    error = file.string() + " is not a JSON object";
    return false;
  }
  return true;
}

// Writes beside the target and then renames over it, so a run killed halfway leaves the old file
// or none under the real name, not a truncated one.
bool WriteFile(const fs::path& file, const std::string& text, std::string& error) {
  const fs::path partial = file.string() + ".partial";
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    // Output is buffered, so a full disk may only show up here; without the flush the error would
    // pass unnoticed and a short file would be renamed into place.
    if (!out.flush()) {
      error = "cannot write " + file.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(partial, file, ec);
  if (ec) error = "cannot write " + file.string() + ": " + ec.message();
  return !ec;
}

// cohort.json: the cohort, the slice, then one player a line in player order.
std::string CohortJson(const ordered_json& setup, const ordered_json& shard,
                       const std::vector<ordered_json>& players) {
  // The outer object is assembled by hand to get one player per line, which a single dump of the
  // whole value would not give; only the parts go through JsonText.
  std::string text = "{\"format\":1,\"cohort\":" + engine::JsonText(setup) +
                     ",\"shard\":" + engine::JsonText(shard) + ",\"players\":[";
  for (size_t i = 0; i < players.size(); ++i)
    text += (i ? ",\n" : "\n") + engine::JsonText(players[i]);
  return text + "\n]}\n";
}

// Shared by a plain run and by the merge, so both write the same files from the same setup, shard
// and players.
bool WriteCohort(const fs::path& out, const ordered_json& setup, const ordered_json& shard,
                 const std::vector<ordered_json>& players, std::string& error) {
  const std::string text = CohortJson(setup, shard, players);
  if (!WriteFile(out / "cohort.json", text, error)) return false;
  // The report is drawn from the text just written, parsed again, and so sees the same values that
  // a later --compare reads from the file.
  const ordered_json cohort = ordered_json::parse(text);
  return WriteCohortReport(out, {"cohort", &cohort}, nullptr, error);
}

// A bar on stderr that redraws itself as players finish.
class Progress {
 public:
  // Draws the empty bar at once, before the first player has finished.
  explicit Progress(int total) : total_(total), start_(std::chrono::steady_clock::now()) { Draw(); }
  void Done() {
    ++done_;
    Draw();
    if (done_ == total_) std::fprintf(stderr, "\n");
  }

 private:
  // The carriage return goes back to the start of the line, and the hashes and padding always add
  // up to 30 columns so that the old bar is covered. With 3 of 12 players done, 3 * 30 / 12 gives
  // 7 hashes and 23 spaces. An empty slice counts as full, which avoids dividing by zero.
  void Draw() const {
    constexpr int kWidth = 30;
    const int filled = total_ ? done_ * kWidth / total_ : kWidth;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::fprintf(stderr, "\rcohort [%.*s%*s] %d/%d players, %.1f s", filled,
                 "##############################", kWidth - filled, "", done_, total_, seconds);
    std::fflush(stderr);
  }
  int total_, done_ = 0;
  std::chrono::steady_clock::time_point start_;
};

// Runs this program's cohort-player for each player, at most `jobs` at once; cpuSeconds gets
// the processor time they took (user and system).
bool RunPlayers(const CohortSetup& setup, const std::vector<int>& players, const fs::path& out,
                int jobs, double& cpuSeconds, std::string& error) {
  // The link names the running executable itself, so the children are the same program however
  // this one was started and whatever PATH holds.
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  Progress progress(static_cast<int>(players.size()));
  // Process id to player index for the children not yet reaped; its size is what the jobs limit is
  // checked against.
  std::map<pid_t, int> running;
  size_t next = 0;
  bool failed = false;
  // Each round starts processes until the limit is reached, then waits for one to end. After a
  // failure nothing new starts, but the loop goes on until the children already running have been
  // reaped.
  while (next < players.size() || !running.empty()) {
    while (!failed && next < players.size() && static_cast<int>(running.size()) < jobs) {
      const int index = players[next++];
      // These words must stay in step with the options of CohortPlayerCommand. The size of the
      // whole cohort is passed, not that of the slice, because a player's skill is worked out from
      // its index among all players.
      const std::vector<std::string> words = {
          self,
          "cohort-player",
          "--index=" + std::to_string(index),
          "--players=" + std::to_string(setup.players),
          "--skills=" + setup.SkillsText(),
          "--seed=" + std::to_string(setup.seed),
          "--days=" + std::to_string(setup.days),
          "--out=" + (out / "players" / PlayerDirName(index)).string()};
      // argv only points into words, which therefore has to live until posix_spawn returns. The
      // interface wants a null pointer at the end and non-const pointers, hence the cast.
      std::vector<char*> argv;
      for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
      argv.push_back(nullptr);
      pid_t pid = 0;
      // posix_spawn returns an error number instead of setting errno. Leaving only the inner loop
      // lets the children already started be waited for.
      if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        error = "could not start a player process";
        failed = true;
        break;
      }
      running[pid] = index;
    }
    // Reached when a start failed and no child is left. Without it the outer condition would hold
    // for ever, as players remain but none may be started.
    if (running.empty()) break;
    int status = 0;
    rusage usage{};
    // Waits for whichever child ends first and gets that child's own resource usage, so the times
    // can be summed. A result that is not in the map, such as -1 after an interruption, goes round
    // again.
    const pid_t pid = wait4(-1, &status, 0, &usage);
    const auto it = running.find(pid);
    if (it == running.end()) continue;
    for (const timeval& t : {usage.ru_utime, usage.ru_stime})
      cpuSeconds += static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    // A child killed by a signal counts as failed just like one with a nonzero status. Only the
    // first failure sets the message.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      if (!failed) error = "player " + std::to_string(it->second) + " failed";
      failed = true;
    }
    running.erase(it);
    // Failed players advance the bar too, as it counts finished processes.
    progress.Done();
  }
  return !failed;
}

// Both files are read before the output directory is made, so a wrong input path leaves nothing
// behind.
int Compare(const std::vector<std::string>& dirs, const fs::path& out) {
  ordered_json a, b;
  std::string error;
  if (!ReadJson(fs::path(dirs[0]) / "cohort.json", a, error) ||
      !ReadJson(fs::path(dirs[1]) / "cohort.json", b, error)) {
    std::fprintf(stderr, "prismroll-sim cohort: %s\n", error.c_str());
    return 1;
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  // ReportedCohort takes the address of the JSON, so a and b must stay alive until the report is
  // written.
  const ReportedCohort second{"B " + fs::path(dirs[1]).filename().string(), &b};
  if (!WriteCohortReport(out, {"A " + fs::path(dirs[0]).filename().string(), &a}, &second, error)) {
    std::fprintf(stderr, "prismroll-sim cohort: %s\n", error.c_str());
    return 1;
  }
  std::cout << engine::JsonText(ordered_json{{"report", (out / "report.html").string()}})
            << std::endl;
  return 0;
}

// --compare takes the two words after it; the other arguments are left for the parser.
bool TakeCompare(const std::vector<std::string_view>& args, std::vector<std::string>& compare,
                 std::vector<std::string_view>& rest) {
  // Options in the parser take one value each, so this pair is pulled out before the parser runs.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--compare") {
      rest.push_back(args[i]);
      continue;
    }
    // Both directories must follow: with just "--compare A", i is 0 and 0 + 2 reaches the size 2,
    // so it is refused.
    if (i + 2 >= args.size()) return false;
    compare = {std::string(args[i + 1]), std::string(args[i + 2])};
    // Together with the loop's own step this passes over three words, the option and its two
    // directories. A second --compare replaces the first pair.
    i += 2;
  }
  return true;
}

// The command's options, with their defaults.
struct CohortOptions {
  // The parser's readers write straight into these fields by reference.
  CohortSetup setup;
  Shard shard;
  std::string out = "cohort";
  // hardware_concurrency may return 0 when the count is unknown; at least one job is needed or
  // RunPlayers would start nothing.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::string> compare;
  // Tells a given --players from the default of 10, so that a bare command is refused instead of
  // running a default cohort.
  bool haveSize = false;
};

// Reads the options; a status to exit with when they are wrong.
std::optional<int> ParseCohortOptions(const std::vector<std::string_view>& args, CohortOptions& o) {
  OptionParser parser("prismroll-sim cohort", Usage);
  // Wraps the usual integer reader to note that the option was seen; the range in the text and in
  // the reader must be kept equal by hand.
  parser.Add("--players", {"an integer from 1 to 100000", [&o](std::string_view v) {
                             o.haveSize = true;
                             return OptionParser::Int(o.setup.players, 1, 100000).read(v);
                           }});
  parser.Add("--days", OptionParser::Int(o.setup.days, 1, 365));
  parser.Add("--skills", Skills(o.setup));
  parser.Add("--seed", OptionParser::UInt64(o.setup.seed));
  parser.Add("--out", OptionParser::Text(o.out));
  parser.Add("--jobs", OptionParser::Int(o.jobs, 1, 1024));
  parser.Add("--shard", ShardOf(o.shard));
  std::vector<std::string_view> rest;
  if (!TakeCompare(args, o.compare, rest)) {
    std::fprintf(stderr, "prismroll-sim cohort: --compare needs two directories\n");
    return 2;
  }
  return parser.Parse(rest);
}

// The players' own results, in the order of the players this slice played.
bool ReadPlayers(const std::string& out, const std::vector<int>& mine,
                 std::vector<ordered_json>& players, std::string& error) {
  for (int i : mine) {
    ordered_json p;
    if (!ReadJson(fs::path(out) / "players" / PlayerDirName(i) / "player.json", p, error))
      return false;
    players.push_back(std::move(p));
  }
  return true;
}

// Where the cohort went, and the simulator's own speed: player-weeks simulated per minute of
// one core.
void PrintCohortSummary(const CohortOptions& o, size_t players, double wall, double cpuSeconds) {
  // A worked case: 100 players over 7 days are 100 player-weeks; at 120 processor seconds, two
  // core minutes, the speed is 50. Processor time is used rather than wall time, so the figure
  // does not grow with the number of jobs.
  const double weeks = static_cast<double>(players) * o.setup.days / 7.0;
  std::cout << engine::JsonText(ordered_json{{"cohort", (fs::path(o.out) / "cohort.json").string()},
                                             {"report", (fs::path(o.out) / "report.html").string()},
                                             {"players", players},
                                             {"jobs", o.jobs},
                                             {"wall_seconds", wall},
                                             {"cpu_seconds", cpuSeconds},
                                             {"player_weeks_per_core_minute",
                                              cpuSeconds > 0 ? weeks / (cpuSeconds / 60) : 0.0}})
            << std::endl;
}

// Runs in a fixed order: parse, choose the slice, play it in child processes, collect their
// player.json files, then write the cohort and its report. A failure at any stage returns 1 before
// the summary is printed.
int CohortCommand(const std::vector<std::string_view>& args) {
  CohortOptions o;
  if (const std::optional<int> status = ParseCohortOptions(args, o)) return *status;
  // A comparison simulates nothing, so it is settled before --players is asked for.
  if (!o.compare.empty()) return Compare(o.compare, o.out);
  if (!o.haveSize) {
    std::fprintf(stderr, "prismroll-sim cohort: --players is needed\n");
    Usage();
    return 2;
  }

  // Slices and cohorts compared must say what content they played.
  char digest[17];
  // Sixteen hex digits with leading zeros, plus the terminator, fill the 17 bytes; the fixed width
  // makes the same digest the same text.
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(ContentDigest()));
  o.setup.content = digest;
  // Ascending indices, which give the player order in cohort.json. The list is empty when there
  // are more slices than players, as for slice 3/3 of 2 players; that slice still writes its file,
  // and the merge counts it.
  std::vector<int> mine;
  for (int i = 0; i < o.setup.players; ++i)
    if (o.shard.Takes(i)) mine.push_back(i);
  std::error_code ec;
  fs::create_directories(fs::path(o.out) / "players", ec);
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  double cpuSeconds = 0;
  // If the directory could not be made, no player is started, and the message below is taken from
  // ec instead of error.
  if (ec || !RunPlayers(o.setup, mine, o.out, o.jobs, cpuSeconds, error)) {
    std::fprintf(stderr, "prismroll-sim cohort: %s\n",
                 ec ? ("cannot create " + o.out + ": " + ec.message()).c_str() : error.c_str());
    return 1;
  }
  // The processes hand back their results only through their files, so these are read after all of
  // them have ended.
  std::vector<ordered_json> players;
  if (!ReadPlayers(o.out, mine, players, error) ||
      !WriteCohort(o.out, o.setup.Json(), o.shard.Json(), players, error)) {
    std::fprintf(stderr, "prismroll-sim cohort: %s\n", error.c_str());
    return 1;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  PrintCohortSummary(o, players.size(), wall, cpuSeconds);
  return 0;
}

void PlayerUsage() {
  std::fprintf(stderr,
               "usage: prismroll-sim cohort-player --index I --players N --skills A:B --seed S\n"
               "         --days D --out DIR\n"
               "  one player of a cohort (prismroll-sim cohort runs it): plays its days on a\n"
               "  fresh store in DIR and writes DIR/player.json\n");
}

// The child's side of RunPlayers. Its exit status is all the parent learns directly, so each
// failure must return nonzero, with the reason on stderr.
int CohortPlayerCommand(const std::vector<std::string_view>& args) {
  CohortSetup setup;
  int index = 0;
  std::string out;
  OptionParser parser("prismroll-sim cohort-player", PlayerUsage);
  parser.Add("--index", OptionParser::Int(index, 0, 99999));
  parser.Add("--players", OptionParser::Int(setup.players, 1, 100000));
  parser.Add("--skills", Skills(setup));
  parser.Add("--seed", OptionParser::UInt64(setup.seed));
  parser.Add("--days", OptionParser::Int(setup.days, 1, 365));
  parser.Add("--out", OptionParser::Text(out));
  if (const std::optional<int> status = parser.Parse(args)) return *status;
  // The parser checks each option by itself; that the index lies within this cohort can only be
  // tested once both are known.
  if (out.empty() || index >= setup.players) {
    std::fprintf(stderr,
                 "prismroll-sim cohort-player: give --out and an --index below --players\n");
    return 2;
  }
  // A fresh store every time: a slice run again after a kill starts its players over.
  std::error_code ec;
  // Removes everything under --out, so the directory must belong to this one player.
  fs::remove_all(out, ec);
  fs::create_directories(out, ec);
  const PlayerPlan plan =
      PlanPlayer(index, setup.players, setup.skillLow, setup.skillHigh, setup.seed, setup.days);
  ordered_json player;
  std::string error;
  // player.json is written only after the simulation succeeded, so where it exists it describes a
  // whole run of days.
  if (!SimulatePlayer(plan, out, player, error) ||
      !WriteFile(fs::path(out) / "player.json", engine::JsonText(player) + "\n", error)) {
    std::fprintf(stderr, "prismroll-sim cohort-player %d: %s\n", index, error.c_str());
    return 1;
  }
  return 0;
}

void MergeUsage() {
  std::fprintf(stderr,
               "usage: prismroll-sim cohort-merge DIR... --out DIR\n"
               "  joins the slices of one cohort (cohort --shard I/N, each in its own directory)\n"
               "  into the cohort.json and report one run of the whole cohort writes\n");
}

// The slices' players in player order; false when they are not every slice of one cohort.
bool JoinSlices(const std::vector<std::string>& dirs, ordered_json& setup,
                std::vector<ordered_json>& players, std::string& error) {
  // Keyed by player index, so the directories may be named in any order and the players still come
  // out ascending.
  std::map<int, ordered_json> byIndex;
  // How often each slice number was seen; its size is the number of different slices.
  std::map<int, int> slices;
  int of = 0;
  for (const std::string& dir : dirs) {
    ordered_json slice;
    if (!ReadJson(fs::path(dir) / "cohort.json", slice, error)) return false;
    // The first directory sets the cohort that the others must equal in each field, the content
    // digest included. Slices that played different content are therefore refused.
    if (setup.is_null()) setup = slice["cohort"];
    if (slice["cohort"] != setup) {
      error = dir + " holds another cohort (" + engine::JsonText(slice["cohort"]) + ")";
      return false;
    }
    const ordered_json& shard = slice["shard"];
    // A null shard stands for 1/1, so one complete cohort passes through the merge by itself.
    const int index = shard.is_null() ? 1 : shard["index"].get<int>();
    const int n = shard.is_null() ? 1 : shard["of"].get<int>();
    // Slices must agree on the total, and a number may turn up once: naming the same slice twice
    // raises its count to 2 and is refused.
    if ((of != 0 && n != of) || ++slices[index] > 1) {
      error = dir + " is slice " + std::to_string(index) + "/" + std::to_string(n) +
              ", which does not fit the others";
      return false;
    }
    of = n;
    for (ordered_json& p : slice["players"]) {
      const int player = p["player"].get<int>();
      byIndex[player] = std::move(p);
    }
  }
  // Two counts are needed. Ten players in 3 slices come as 4, 3 and 3; a file that lacks a player
  // fails the player count, while a missing slice that held no players shows only in the slice
  // count.
  const int expected = setup["players"].get<int>();
  if (static_cast<int>(slices.size()) != of || static_cast<int>(byIndex.size()) != expected) {
    error = "the slices hold " + std::to_string(byIndex.size()) + " of the cohort's " +
            std::to_string(expected) + " players (" + std::to_string(slices.size()) + " of " +
            std::to_string(of) + " slices)";
    return false;
  }
  for (auto& [index, p] : byIndex) players.push_back(std::move(p));
  return true;
}

// Parsed by hand because the directories are bare words of any number, in any position around
// --out.
int CohortMergeCommand(const std::vector<std::string_view>& args) {
  std::vector<std::string> dirs;
  std::string out;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      MergeUsage();
      return 0;
    }
    // A final --out without a value matches neither this test nor the next, and is refused as an
    // unknown option.
    if (args[i] == "--out" && i + 1 < args.size())
      out = std::string(args[++i]);
    else if (args[i].starts_with("--out="))
      out = std::string(args[i].substr(6));
    else if (args[i].starts_with("--")) {
      std::fprintf(stderr, "prismroll-sim cohort-merge: unknown option %.*s\n",
                   static_cast<int>(args[i].size()), args[i].data());
      MergeUsage();
      return 2;
    } else
      dirs.emplace_back(args[i]);
  }
  if (dirs.empty() || out.empty()) {
    MergeUsage();
    return 2;
  }
  // The null shard passed below marks the result as a whole cohort, as a run without --shard does.
  ordered_json setup;
  std::vector<ordered_json> players;
  std::string error;
  std::error_code ec;
  fs::create_directories(out, ec);
  if (!JoinSlices(dirs, setup, players, error) ||
      !WriteCohort(out, setup, ordered_json(), players, error)) {
    std::fprintf(stderr, "prismroll-sim cohort-merge: %s\n", error.c_str());
    return 1;
  }
  std::cout << engine::JsonText(ordered_json{{"cohort", (fs::path(out) / "cohort.json").string()},
                                             {"players", players.size()}})
            << std::endl;
  return 0;
}

// The three are chained with &&, so a later command is registered only if the one before it
// returned true.
const bool registered =
    RegisterSimCommand({"cohort", "simulates a cohort of players over days", &CohortCommand}) &&
    RegisterSimCommand(
        {"cohort-player", "one player of a cohort (cohort runs it)", &CohortPlayerCommand}) &&
    RegisterSimCommand(
        {"cohort-merge", "joins the slices of a cohort into one", &CohortMergeCommand});

}  // namespace
