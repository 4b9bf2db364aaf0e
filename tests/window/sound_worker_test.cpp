// The sound worker makes effects ahead of their first play and music ahead of where it plays,
// the same on its own thread as in the browser's slices.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backends/sdl/SoundSynth.h"
#include "backends/sdl/SoundWorker.h"

using namespace prismroll::sdl;

namespace {

// The next piece of the feed, waiting for the thread (or pumping without one).
std::vector<int16_t> NextPiece(SoundWorker& worker, MusicFeed& feed) {
  std::vector<int16_t> out;
  for (int i = 0; i < 5000; ++i) {
    if (worker.TakePiece(feed, [&](const int16_t* pcm, int frames) {
          out.assign(pcm, pcm + static_cast<ptrdiff_t>(frames) * 2);
        }))
      return out;
    worker.Pump(1.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ADD_FAILURE() << "no piece was made";
  return out;
}

std::vector<int16_t> Direct(const char* track, float length, int64_t first, size_t samples) {
  std::vector<int16_t> out(samples);
  RenderMusic(track, length, first, static_cast<int>(samples / 2), out.data());
  return out;
}

}  // namespace

class SoundWorkerTest : public ::testing::TestWithParam<bool> {};

// The pieces follow the track from a seek on, round the end of a looping track and back to
// its start, and a seek drops what was made for the old place.
TEST_P(SoundWorkerTest, MusicPiecesAreTheTrackFromWhereItPlays) {
  SoundWorker worker(GetParam());
  const int64_t total = 44100 * 2;  // a two-second track
  const auto feed = worker.OpenFeed("Music2", 2.0f, total);
  worker.Seek(*feed, 44100, true);
  std::vector<int16_t> first = NextPiece(worker, *feed);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, Direct("Music2", 2.0f, 44100, first.size()));

  // Near the end: the last piece stops at the end, the next starts over at frame 0.
  worker.Seek(*feed, total - 100, true);
  const std::vector<int16_t> last = NextPiece(worker, *feed);
  EXPECT_EQ(last, Direct("Music2", 2.0f, total - 100, 200));
  const std::vector<int16_t> again = NextPiece(worker, *feed);
  EXPECT_EQ(again, Direct("Music2", 2.0f, 0, again.size()));

  // Not looping, a track that has run out gives nothing more.
  worker.Seek(*feed, total - 100, false);
  EXPECT_EQ(NextPiece(worker, *feed).size(), 200u);
  worker.Pump(1.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(worker.TakePiece(*feed, [](const int16_t*, int) {}));
  worker.CloseFeed(feed);
}

// Effects are made once each, in the order asked, and handed over whole; one not made yet is
// made for the play that needs it.
TEST_P(SoundWorkerTest, EffectsAreMadeAheadAndOnce) {
  SoundWorker worker(GetParam());
  const engine::AudioClip crown{"Crown", 1.3f}, click{"Click0", 0.08f};
  worker.Prepare(crown);
  worker.Prepare(click);
  worker.Prepare(crown);
  if (!worker.threaded()) worker.MakeAll();
  auto made = [](const engine::AudioClip& c) {
    return RenderEffect(c.name, DescribeSound(c.name, c.length).length);
  };
  std::string key;
  std::vector<int16_t> pcm;
  std::vector<std::string> order;
  for (int i = 0; i < 5000 && order.size() < 2; ++i) {
    if (worker.TakeMadeEffect(&key, &pcm)) {
      EXPECT_EQ(pcm, made(key == SoundWorker::EffectKey(crown) ? crown : click)) << key;
      order.push_back(key);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{SoundWorker::EffectKey(crown),
                                             SoundWorker::EffectKey(click)}));
  EXPECT_FALSE(worker.TakeMadeEffect(&key, &pcm));
  EXPECT_EQ(worker.effectsWaiting(), 0);

  const engine::AudioClip star{"StarBurst", 1.4f};
  EXPECT_EQ(worker.TakeEffect(star), made(star));
  EXPECT_EQ(worker.effectsWaiting(), 0);
}

INSTANTIATE_TEST_SUITE_P(ThreadAndSlices, SoundWorkerTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Thread" : "Slices"; });
