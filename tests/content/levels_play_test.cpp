// Levels played the way a player reaches them: from start-up through the map and back, one
// store for the whole sequence.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/tools/LevelPlaythrough.h"
#include "engine/media/Media.h"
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

// The result's three star sounds follow each other on the same sources 0.4 s apart; each one
// is heard from its first note.
TEST(LevelPlaythrough, EachStarSoundOfTheResultStartsFromItsTop) {
  engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
  std::map<std::string, std::vector<float>> starts;  // clip name: the position at each play
  PlaythroughOptions options;
  options.level = 1;
  options.seed = 1;
  options.skill = 0.95;
  options.beforeBoot = [&starts] {
    engine::AudioSource::onPlay = [&starts](engine::AudioSource& source) {
      if (source.clip && source.clip->name.starts_with("Star"))
        starts[source.clip->name].push_back(source.time());
    };
    return true;
  };
  PlaythroughResult r;
  std::string error;
  ASSERT_TRUE(PlayLevelThroughMap(options, r, error)) << error;
  engine::AudioSource::onPlay = nullptr;
  ASSERT_EQ(r.stars, 3);
  for (const char* star : {"Star0", "Star1", "Star2"}) {
    ASSERT_FALSE(starts[star].empty()) << star << " was not played";
    for (float at : starts[star]) EXPECT_EQ(at, 0) << star;
  }
}

}  // namespace
