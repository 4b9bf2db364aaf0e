// The shipped levels: they load under the game's own scenes and make the curve the map promises.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/data/Levels.h"
#include "content/scenes/Scenes.h"
#include "engine/scene/SceneManager.h"
#include "game/meta/SceneIndex.h"

namespace {

class ShippedLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterScenes(); }
  void TearDown() override { engine::SceneManager::Reset(); }
  std::vector<LevelDefinition> levels = {};
  void Load() { levels = LoadLevels(LevelsFile(), GameLevelRules()); }
};

TEST_F(ShippedLevelsTest, LoadAndRiseGently) {
  ASSERT_NO_THROW(Load());
  ASSERT_GE(levels.size(), 50u) << "levels 30, 40 and 50 ride the only-moving track";
  for (const LevelDefinition& d : levels)
    EXPECT_EQ(d.OnlyMoving, d.LevelValue == 30 || d.LevelValue == 40 || d.LevelValue == 50)
        << "level " << d.LevelValue;

  const LevelDefinition& first = levels.front();
  EXPECT_EQ(first.SceneTipe, scenes::kTutorialLevel) << "level 1 is the tutorial";
  EXPECT_EQ(first.LevelPurpose, 0);
  EXPECT_FALSE(first.HardLevel);

  // Score goals first, then combo, colour and timer goals, each introduced in turn.
  auto firstOf = [&](int purpose) {
    return std::find_if(levels.begin(), levels.end(),
                        [&](const LevelDefinition& d) { return d.LevelPurpose == purpose; }) -
           levels.begin();
  };
  EXPECT_GE(firstOf(1), 4);
  EXPECT_LT(firstOf(1), firstOf(2));
  EXPECT_LT(firstOf(2), firstOf(3));
  EXPECT_LT(firstOf(3), 25);

  int hard = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelDefinition& d = levels[i];
    SCOPED_TRACE(d.LevelValue);
    EXPECT_GE(d.Speed, 6);
    EXPECT_LE(d.Speed, 12);
    // The white ball is the bonus colour: a level that starts white could never lose.
    for (int c : d.Colors) EXPECT_NE(c, 3);
    hard += d.HardLevel ? 1 : 0;
    if (d.HardLevel && i > 0) {
      EXPECT_FALSE(levels[i - 1].HardLevel) << "hard levels stand alone";
    }
  }
  // Score levels set the pace: it only rises, from about 6 to 12 (hard levels run ahead of it).
  int pace = 0;
  for (const LevelDefinition& d : levels) {
    if (d.LevelPurpose != 0 || d.HardLevel) continue;
    EXPECT_GE(d.Speed, pace) << "level " << d.LevelValue;
    pace = d.Speed;
  }
  EXPECT_LE(levels.front().Speed, 7);
  EXPECT_GE(pace, 11);
  // Combo goals ask a little more each time.
  int combo = 0;
  for (const LevelDefinition& d : levels) {
    if (d.LevelPurpose != 1) continue;
    EXPECT_GT(d.RequiredScore, combo) << "level " << d.LevelValue;
    combo = d.RequiredScore;
  }
  EXPECT_GE(hard, 3);
  EXPECT_LE(hard, 8);
}

}  // namespace
