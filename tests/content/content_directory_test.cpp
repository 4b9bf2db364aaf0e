// Where the content is found: a tree named by the variable wins or is refused, never quietly
// replaced; otherwise the install's share directory; with neither, the error says where it
// looked.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/loader/ContentDirectory.h"
#include "content/loader/ContentError.h"
#include "tests/engine/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Trees {
  Trees() {
    fs::create_directories(modded / "data");
    fs::create_directories(share / "data");
    fs::create_directories(empty);
  }
  TempDir dir;
  fs::path modded = dir / "modded";
  fs::path share = dir / "prefix" / "share" / "prismroll";
  fs::path empty = dir / "empty";
};

TEST(ContentDirectory, FoundInOrder) {
  Trees t;
  EXPECT_EQ(FindContentDirectory(t.modded.c_str(), t.share), t.modded);
  EXPECT_EQ(FindContentDirectory(nullptr, t.share), t.share);
  EXPECT_EQ(FindContentDirectory("", t.share), t.share);  // set but empty counts as unset
}

TEST(ContentDirectory, MissingContentIsExplained) {
  Trees t;
  const struct {
    const char* name;
    std::string variable;
    fs::path share;
    std::string expected;
  } cases[] = {
      {"variable names a tree without data", t.empty.string(), t.share,
       "no game content in PRISMROLL_CONTENT_DIR=" + t.empty.string()},
      {"install has no data", "", t.empty,
       "no game content found: looked in " + (t.empty / "data").string()},
      {"program's folder unknown", "", fs::path(), "its folder is unknown"},
  };
  for (const auto& c : cases) {
    try {
      FindContentDirectory(c.variable.c_str(), c.share);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
          << c.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("PRISMROLL_CONTENT_DIR"), std::string::npos) << c.name;
    }
  }
}

// A test program in the build tree finds the checked-in content the way an installed game does.
TEST(ContentDirectory, BuildTreeLaidOutLikeAnInstall) {
  if (const char* variable = std::getenv("PRISMROLL_CONTENT_DIR"); variable && *variable)
    GTEST_SKIP() << "PRISMROLL_CONTENT_DIR is set";
  EXPECT_TRUE(fs::exists(fs::path(ContentDataDir()) / "levels.json")) << ContentDataDir();
}

}  // namespace
