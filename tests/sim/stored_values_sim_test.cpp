// Progress stores holding values that cannot be played: a float that is not a number or is
// infinite reads as its default (said once on stderr, naming the key) and the game plays on;
// a damaged value the game reads as stored stays so, and the simulator's message names it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/store/SqliteStore.h"
#include "tests/engine/TempDir.h"
#include "tests/sim/Command.h"

namespace {

const std::string kSim = std::string("'") + PRISMROLL_SIM + "'";

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SimStoredValues, UnplayableFloatsReadAsDefaultsAndDamagedCodesAreNamed) {
  const struct {
    const char* name;
    void (*fill)(engine::ProgressStore&);
    const char* command;
    int exitCode;
    const char* message;
  } cases[] = {
      {"nan-sensitivity",
       [](engine::ProgressStore& s) {
         s.SetFloat("SensitivitySettings", std::numeric_limits<float>::quiet_NaN());
       },
       "play --level 1 --autopilot --seed 3", 0,
       "the stored \"SensitivitySettings\" is not a number, which cannot be played"},
      {"infinite-volume",
       [](engine::ProgressStore& s) {
         s.SetFloat("SoundSettings", std::numeric_limits<float>::infinity());
       },
       "play --level 1 --autopilot --seed 3", 0,
       "the stored \"SoundSettings\" is infinite, which cannot be played"},
      {"text-stars",
       [](engine::ProgressStore& s) {
         s.SetInt("FirstLaunch", 1);
         s.SetInt("CurrentLevel", 3);
         s.SetString("RecivedStars1", "\xFF");
       },
       "play --level 1", 1,
       "level 1 is locked: the frontier is level 3 (the stored \"RecivedStars1\" is a text, "
       "not an integer from 0 to 7)"},
      {"negative-stars",
       [](engine::ProgressStore& s) {
         s.SetInt("FirstLaunch", 1);
         s.SetInt("CurrentLevel", 3);
         s.SetInt("RecivedStars1", -5);
       },
       "play --level 1", 1, "(the stored \"RecivedStars1\" is -5, not an integer from 0 to 7)"},
  };
  for (const auto& c : cases) {
    TempDir tmp;
    std::filesystem::create_directories(tmp / "data");
    {
      std::string error;
      auto store = engine::SqliteStore::Open(tmp / "data" / "progress.db", error);
      ASSERT_TRUE(store) << error;
      c.fill(*store);
    }
    const CommandResult r = RunCommandLine(
        kSim + " " + c.command + " --data-dir '" + (tmp / "data").string() + "'", tmp.path());
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.messages;
    EXPECT_EQ(Count(r.messages, c.message), 1u) << c.name << ": " << r.messages;
    if (c.exitCode == 0) {
      EXPECT_EQ(r.Json()["result"], "won") << c.name << ": " << r.out;
    }
  }
}

}  // namespace
