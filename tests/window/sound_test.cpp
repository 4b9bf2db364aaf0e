/*
 * Checks the sound synthesizer's three entry points: the description of a sound by name, the
 * rendering of short effects and the rendering of music. The description's length also fixes how
 * many samples an effect must have. Music is asked for by start frame and frame count, so the same
 * stretch can be rendered whole and in pieces and compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "backends/sdl/SoundSynth.h"

using namespace prismroll::sdl;

TEST(SoundSynth, MusicTracksHaveTheirLengthsAndEffectsTheirOwn) {
  struct Case {
    const char* name;
    float declared;
    bool streamed;
    float length;
  };
  // A declared length above zero wins, as with Collect at 0.5; zero falls back to 180 seconds for
  // music and to a length by name for effects.
  const Case cases[] = {
      {"Music0", 338, true, 338},     {"Music1", 0, true, 180},
      {"music1", 205, true, 205},     {"Music2", 150, true, 150},
      {"Music3", 0, true, 180},       {"Collect", 0, false, 0.3f},
      {"Collect", 0.5f, false, 0.5f}, {"SomethingNew", 0, false, 0.18f},
  };
  for (const Case& c : cases) {
    const SoundInfo info = DescribeSound(c.name, c.declared);
    EXPECT_EQ(info.streamed, c.streamed) << c.name;
    EXPECT_FLOAT_EQ(info.length, c.length) << c.name;
  }
}

TEST(SoundSynth, EveryEffectIsAudibleAndUnclippedAndVariationsDiffer) {
  const char* names[] = {"Collect",  "Death",         "Switch13",  "Currency2", "Star1",
                         "Crown",    "BonusActivate", "RewardBox", "CountUp",   "Button0",
                         "Whatever", "StarBurst",     "BonusGrab1"};
  for (const char* name : names) {
    const std::vector<int16_t> pcm = RenderEffect(name, 0);
    ASSERT_EQ(pcm.size(), static_cast<size_t>(DescribeSound(name, 0).length * kSampleRate)) << name;
    int peak = 0;
    for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 20000) << name;
    // Full scale in either direction counts as clipping: -32768 becomes 32768 once widened to int.
    EXPECT_LT(peak, 32767) << name;
    // Clips end quietly: no click when the buffer stops.
    EXPECT_LT(std::abs(static_cast<int>(pcm.back())), 200) << name;
  }
  EXPECT_EQ(RenderEffect("Star1", 0), RenderEffect("Star1", 0));
  EXPECT_NE(RenderEffect("Star1", 0), RenderEffect("Star2", 0));
}

// Streaming renders a track piece by piece; seeking renders from anywhere. Both must give the
// samples a single render would.
TEST(SoundSynth, MusicRendersTheSameInPiecesAndFromAnyPosition) {
  const int n = 30000;
  const int64_t start = 44100 * 60;
  std::vector<int16_t> whole(2 * n), parts(2 * n);
  RenderMusic("Music0", 0, start, n, whole.data());
  RenderMusic("Music0", 0, start, 12345, parts.data());
  // Each frame fills two values, so the second piece starts at value 24690 and its 17655 frames
  // complete the 60000.
  RenderMusic("Music0", 0, start + 12345, n - 12345, parts.data() + 2 * 12345);
  EXPECT_EQ(whole, parts);
  // Two silent buffers would also be equal, so some sample has to be loud.
  EXPECT_TRUE(
      std::any_of(whole.begin(), whole.end(), [](int16_t s) { return std::abs(s) > 3000; }));

  // It fades in from silence and is silent past its end.
  std::vector<int16_t> edge(2 * 100);
  RenderMusic("Music1", 205, 0, 100, edge.data());
  for (int16_t s : edge) EXPECT_LT(std::abs(static_cast<int>(s)), 100);
  // Ten frames past the end keeps clear of rounding at the boundary.
  RenderMusic("Music1", 205, static_cast<int64_t>(205.0 * kSampleRate) + 10, 100, edge.data());
  for (int16_t s : edge) EXPECT_EQ(s, 0);
}
