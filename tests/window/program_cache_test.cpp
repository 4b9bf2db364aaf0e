/*
 * Checks the stored form of a cached program entry and the choice of cache folder. One sample
 * entry is encoded, then decoded either untouched, where its fields must match, or after a single
 * kind of damage, where decoding must return false. The folder test sets XDG_CACHE_HOME and HOME
 * through a scope guard, so the process environment is restored after each case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/ProgramCache.h"
#include "engine/platform/AppIdentity.h"

using namespace prismroll::sdl;

namespace {

ProgramEntry Sample() {
  ProgramEntry e;
  e.sources = 0x1122334455667788ull;
  e.driver = 0x99aabbccddeeff00ull;
  e.format = 0x8741;
  e.binary = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  return e;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied into a string because the pointer from getenv may not survive the
  // setenv or unsetenv that follows. A null value removes the variable for the scope.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  // Empty means the variable was unset, which the destructor restores differently from one set to
  // an empty string.
  std::optional<std::string> old_;
};

}  // namespace

TEST(ProgramCacheFile, AnEntryReadsBackAsWritten) {
  const ProgramEntry in = Sample();
  ProgramEntry out;
  ASSERT_TRUE(DecodeProgramEntry(EncodeProgramEntry(in), &out));
  EXPECT_EQ(out.sources, in.sources);
  EXPECT_EQ(out.driver, in.driver);
  EXPECT_EQ(out.format, in.format);
  EXPECT_EQ(out.binary, in.binary);
}

// Whatever happened to a file, reading it gives a clear no (the game then compiles), never a
// crash or a binary that is not the one written.
TEST(ProgramCacheFile, ADamagedFileIsRefused) {
  const std::vector<uint8_t> good = EncodeProgramEntry(Sample());
  // Relies on the binary being stored as is, after the header: the total minus the sample's 12
  // bytes is the header's size.
  const size_t header = good.size() - Sample().binary.size();
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"half a header", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
      {"the header alone", std::vector<uint8_t>(good.begin(), good.begin() + header)},
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"bytes added", good},
      {"another kind of file", good},
      {"another version", good},
      {"a changed binary byte", good},
      {"a changed length", good},
      {"a changed checksum", good},
  };
  // These indices follow the order of the table above, so a case inserted there shifts them.
  // Assigning 2 to byte 4 is damage only while the current version's byte differs. At header + 3
  // the binary's fourth byte turns from 4 into 0x44.
  cases[4].file.push_back(0);
  cases[5].file[0] = 'X';
  cases[6].file[4] = 2;
  cases[7].file[header + 3] ^= 0x40;
  cases[8].file[header - 12] += 1;
  cases[9].file[header - 1] ^= 1;
  for (const Case& c : cases) {
    ProgramEntry out;
    EXPECT_FALSE(DecodeProgramEntry(c.file, &out)) << c.what;
  }
}

TEST(ProgramCacheFile, TheFolderFollowsTheXdgCacheDirectory) {
  const std::string folder = "/" + engine::Identity().name + "/programs";
  {
    ScopedEnv xdg("XDG_CACHE_HOME", "/tmp/somewhere");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(ProgramCache::DefaultDirectory(), "/tmp/somewhere" + folder);
  }
  {
    // A relative or empty XDG_CACHE_HOME is not valid: the default under HOME holds.
    ScopedEnv xdg("XDG_CACHE_HOME", "relative/cache");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(ProgramCache::DefaultDirectory(), "/home/player/.cache" + folder);
  }
  {
    ScopedEnv xdg("XDG_CACHE_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(ProgramCache::DefaultDirectory(), "");
  }
}
