// Levels played the way a player reaches them: from start-up through the map and back, one
// store for the whole sequence.

#include <gtest/gtest.h>

#include <memory>

#include "apps/tools/LevelPlaythrough.h"
#include "engine/store/ProgressStore.h"
#include "game/meta/Keys.h"

namespace {

bool Play(int level, PlaythroughResult& r, std::string& error) {
  PlaythroughOptions options;
  options.level = level;
  options.seed = static_cast<uint64_t>(level);
  options.skill = 0.95;
  return PlayLevelThroughMap(options, r, error);
}

TEST(LevelPlaythrough, AWinMovesTheFrontierAndLockedLevelsStayShut) {
  engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
  PlaythroughResult r;
  std::string error;
  // The tutorial level, its panels tapped away as a player would.
  ASSERT_TRUE(Play(1, r, error)) << error;
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.result, "won");
  EXPECT_EQ(r.stars, 3);
  EXPECT_EQ(r.starCode, 7) << "a first result with a star wears the crown";
  EXPECT_EQ(r.frontier, 2);
  EXPECT_EQ(engine::Prefs::GetInt(keys::CurrentLevel, 0), 2);

  EXPECT_FALSE(Play(3, r, error));
  EXPECT_EQ(error, "level 3 is locked: the frontier is level 2");
  EXPECT_FALSE(Play(51, r, error));
  EXPECT_EQ(error, "level 51 is not on the map (levels 1 to 50)");
}

}  // namespace
