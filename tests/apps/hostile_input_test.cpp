// Damaged content files and malformed options given to both programs: each is refused with a
// message that names the file, the path inside it and the problem (or the option), and a
// non-zero status; nothing aborts, and a screenshot run leaves no scratch folder behind.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/loader/ContentDirectory.h"
#include "tests/engine/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the program could not be started, which matches no status the tests
// expect.
struct Outcome {
  int status = -1;  // the exit status, or 128 + the signal that ended the program
  std::string output;
};

// Runs a program with its stderr folded into stdout, in an environment of extra variables.
Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& environment = "") {
  // The variables stand before the command, so they apply to this one run. Single quotes stop the
  // shell from splitting or expanding the words, so neither the program path nor an argument may
  // contain a single quote.
  std::string command = environment + " '" + program + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  command += " 2>&1";
  Outcome out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  // Reading until the end of the stream empties the pipe before it is closed, so a program with
  // much output is not left blocked or cut off.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.output.append(buffer, n);
  const int raw = pclose(pipe);
  // An abort, signal 6, comes out as 134, whether the shell reports it as its own exit status or
  // is itself replaced by the program and ended by the signal.
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return out;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty text, which
// ReplaceFirst then reports as a missing match.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first occurrence of `from` in the text replaced.
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  // If the shipped content changes and the text is no longer there, the test fails here instead of
  // running on an undamaged file. It is an EXPECT because the fatal ASSERT form cannot be used in
  // a function that returns a value.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The shipped content tree copied, with one file damaged by `damage`.
struct DamagedTree {
  // The members are initialised before this body runs, so the root path is ready. The original is
  // only read; the damage goes into the copy.
  DamagedTree(const std::string& file, const std::function<std::string(std::string)>& damage) {
    fs::create_directories(root / "data");
    for (const auto& entry : fs::directory_iterator(ContentDataDir()))
      if (entry.path().extension() == ".json") fs::copy(entry.path(), root / "data");
    const fs::path target = root / "data" / file;
    const std::string damaged = damage(ReadText(target));
    // The copy is removed first, so the "<missing>" marker only has to skip the write to leave the
    // file absent.
    fs::remove(target);
    if (damaged != "<missing>") std::ofstream(target, std::ios::binary) << damaged;
  }
  // Must be declared before root, which is built from it.
  TempDir dir;
  fs::path root = dir / "content";
};

// Puts 100000 items in front of the existing ones in the first list, far above the limit of 64.
// Each ends in a comma, so the text stays valid JSON only while that list already holds an item,
// and the count is then the one thing wrong.
std::string ManyItems(std::string text) {
  std::string items;
  for (int i = 0; i < 100000; ++i) items += "{\"kind\": \"currency\", \"z\": 1, \"lane\": 0},";
  return ReplaceFirst(std::move(text), "\"items\": [", "\"items\": [" + items);
}

struct ContentCase {
  const char* name;
  const char* file;
  std::function<std::string(std::string)> damage;
  std::string where;    // the path inside the file, as the message starts it
  std::string problem;  // part of the message
};

// Each edit hits the first occurrence of its text, so the expected path depends on the order of
// entries in the shipped files. The number 1e400 is beyond the largest double, about 1.8e308. The
// cut-short case gives only the start of a path, since where the text breaks off depends on the
// file's size.
std::vector<ContentCase> ContentCases() {
  return {
      {"number too large for a double", "levels.json",
       [](std::string t) { return ReplaceFirst(t, "\"Speed\": 6", "\"Speed\": 1e400"); },
       "/levels/0/Speed: ", "number out of range"},
      {"unsigned value above the signed range", "segments.json",
       [](std::string t) {
         // This is 2^64 - 1, which would turn into -1 if squeezed into a signed 64-bit integer and
         // so pass as a valid lane. The expected message therefore quotes the full number.
         return ReplaceFirst(t, "\"lane\": 0", "\"lane\": 18446744073709551615");
       },
       "/ordinary/0/items/1/lane: ", "from -1 to 1, found 18446744073709551615"},
      {"duplicate key", "levels.json",
       [](std::string t) { return ReplaceFirst(t, "\"Clip\": 0,", "\"Clip\": 0, \"Clip\": 1,"); },
       "/levels/0/Clip: ", "appears twice"},
      {"too many items in a segment", "segments.json", ManyItems,
       "/ordinary/0/items: ", "at most 64"},
      {"cut short", "levels.json", [](std::string t) { return t.substr(0, t.size() / 2); },
       "/levels/", "not valid JSON"},
      {"missing file", "pieces.json", [](std::string) { return std::string("<missing>"); },
       "/: ", "cannot be opened"},
      {"wrong type", "segments.json",
       [](std::string t) { return ReplaceFirst(t, "\"length\": 18", "\"length\": \"long\""); },
       "/ordinary/0/length: ", "expected a number"},
      // Every content file comes from the named tree, not only the road's.
      {"skins from the named tree", "skins.json",
       [](std::string t) { return ReplaceFirst(t, "\"price\": 150", "\"price\": \"cheap\""); },
       "/skins/1/price: ", "expected an integer from 0 to 1000000"},
      {"rewards from the named tree", "rewards.json",
       [](std::string t) { return ReplaceFirst(t, "\"Slots\": 2", "\"Slots\": \"two\""); },
       "/boxes/0/Slots: ", "expected an integer from 1 to 4"},
      {"a calendar day that would show what it does not pay", "rewards.json",
       [](std::string t) { return ReplaceFirst(t, "\"Amount\": 150", "\"Amount\": 999"); },
       "/calendar/days/0/Amount: ", "day 1 pays 150, not 999"},
  };
}

TEST(HostileContent, BothProgramsNameTheFileThePathAndTheProblem) {
  // The simulator is tested in every build, the app only where its path is defined. The arguments
  // are valid and ask for a very short run, so the damaged file is the only reason to fail.
  std::vector<std::pair<std::string, std::vector<std::string>>> programs = {
      {PRISMROLL_SIM, {"run", "--seconds", "1"}}};
#ifdef PRISMROLL_APP
  programs.push_back({PRISMROLL_APP, {"--screenshot", "shot.png", "--frames", "1", "--mute"}});
#endif
  for (const ContentCase& c : ContentCases()) {
    SCOPED_TRACE(c.name);
    // Each case gets its own tree, so damage from one cannot hide or cause the failure of another.
    DamagedTree tree(c.file, c.damage);
    for (const auto& [program, args] : programs) {
      SCOPED_TRACE(program);
      // A new folder for each program, so leftovers are blamed on the one that made them.
      TempDir scratch;  // where a screenshot run would make its scratch data directory
      const Outcome out = RunProgram(program, args,
                                     "TMPDIR='" + scratch.path().string() +
                                         "' PRISMROLL_CONTENT_DIR='" + tree.root.string() + "'");
      // Exactly 1 means an orderly refusal; a crash would give 128 or more, and bad options give
      // 2.
      EXPECT_EQ(out.status, 1) << out.output;
      // File and path are searched for as one string, so they must stand together in the same
      // message. The full path also shows that the program read the damaged tree and not some
      // other content.
      const std::string named = (tree.root / "data" / c.file).string() + ": " + c.where;
      EXPECT_NE(out.output.find(named), std::string::npos) << out.output;
      EXPECT_NE(out.output.find(c.problem), std::string::npos) << out.output;
      EXPECT_TRUE(fs::is_empty(scratch.path())) << "a scratch folder was left behind";
    }
  }
}

// Covers values of the wrong form, out of range or absent, lists of the wrong length, a required
// option left out and an unknown command. Status 2 sets these mistakes apart from the status 1 of
// bad content.
TEST(HostileOptions, EveryMalformedValueIsRefusedWithStatusTwo) {
  struct Case {
    std::string program;
    std::vector<std::string> args;
    // A part of the expected output, so the wording around it may change freely.
    std::string message;
  } cases[] = {
      {PRISMROLL_SIM, {"validate-levels", "--level", "51"}, "there is no level 51"},
      {PRISMROLL_SIM, {"validate-levels", "--level", "1.5"}, "--level needs an integer"},
      {PRISMROLL_SIM, {"play", "--level", "1.5"}, "--level needs an integer"},
      {PRISMROLL_SIM,
       {"play", "--level", "2", "--skill", "2"},
       "--skill needs a number from 0 to 1"},
      {PRISMROLL_SIM, {"run", "--seed", "-1"}, "--seed needs a whole number"},
      {PRISMROLL_SIM, {"run", "--colors", "0,1"}, "--colors needs three colour indices"},
      {PRISMROLL_SIM, {"run", "--revive", "sometimes"}, "--revive needs lives, advert or never"},
      {PRISMROLL_SIM, {"run", "--bonus-stock", "1,2,3,4"}, "--bonus-stock needs three counts"},
      {PRISMROLL_SIM, {"play", "--level", "2", "--now", "yesterday"}, "--now needs a date"},
      {PRISMROLL_SIM, {"play", "--level", "2", "--bonus", "gold"}, "--bonus needs a list"},
      {PRISMROLL_SIM, {"cohort", "--players", "0"}, "--players needs an integer from 1"},
      {PRISMROLL_SIM, {"cohort", "--players", "4", "--shard", "3/2"}, "--shard needs I/N"},
      {PRISMROLL_SIM, {"cohort", "--players", "4", "--skills", "0.9:0.5"}, "--skills needs"},
      {PRISMROLL_SIM, {"cohort", "--days", "2"}, "--players is needed"},
      {PRISMROLL_SIM, {"cohort-merge", "somewhere"}, "usage: prismroll-sim cohort-merge"},
      {PRISMROLL_SIM, {"fly"}, "unknown command 'fly'"},
#ifdef PRISMROLL_APP
      {PRISMROLL_APP, {"--frames", "1e12"}, "--frames needs an integer"},
      {PRISMROLL_APP, {"--frames", "abc"}, "--frames needs an integer"},
      {PRISMROLL_APP, {"--seed", "-1"}, "--seed needs a whole number"},
      {PRISMROLL_APP, {"--autoplay", "5"}, "--autoplay needs a number from 0 to 1"},
      {PRISMROLL_APP, {"--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
      {PRISMROLL_APP, {"--glow", "bright"}, "--glow needs off, low or high"},
      {PRISMROLL_APP, {"--data-dir"}, "--data-dir needs a value"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Values such as 1.5 and 1e12 start with a valid integer, so a parser that stopped at the
    // first odd character would take them as 1. They are refused only if the whole text is
    // checked.
    const Outcome out = RunProgram(c.program, c.args);
    EXPECT_EQ(out.status, 2) << out.output;
    // The checks do not stop the loop, so one run reports every case that fails.
    EXPECT_NE(out.output.find(c.message), std::string::npos) << out.output;
  }
}

}  // namespace
