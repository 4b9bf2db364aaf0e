/*
 * Runs the record and replay sides of a windowed session. The options fill two file names, of
 * which Check allows at most one. For a replay, Load reads the file, prepares the game and sizes
 * the window, Begin starts the player and Play drives the frames, so they must be called in that
 * order. Begin and bootScene tell a replay from a live run by whether session_ holds a value.
 */
#include "apps/window/WindowSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string_view>
#include <thread>

#include "content/loader/ContentDirectory.h"
#include "content/replay/SessionActions.h"
#include "content/replay/SessionLaunch.h"
#include "content/replay/SessionReplay.h"
#include "engine/core/JsonText.h"
#include "engine/platform/Services.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/meta/SceneIndex.h"

void WindowSession::AddTo(OptionParser& options) {
  options.Add("--record", OptionParser::Text(recordFile_));
  options.Add("--replay", OptionParser::Text(replayFile_));
}

bool WindowSession::Check() const {
  if (!recordFile_.empty() && !replayFile_.empty()) {
    std::fprintf(stderr, "prismroll: --record and --replay do not go together\n");
    return false;
  }
  return true;
}

bool WindowSession::Load(const std::optional<std::string>& dataDir,
                         prismroll::sdl::WindowOptions& window) {
  std::string error;
  session_ = engine::ReadSession(replayFile_, error);
  if (!session_) {
    std::fprintf(stderr, "prismroll: %s\n", error.c_str());
    return false;
  }
  // A recording that was cut short gets a warning and is still played.
  if (!session_->complete)
    std::fprintf(stderr,
                 "prismroll: %s stops after frame %lld without its end (the recording was cut "
                 "short); playing what is there\n",
                 replayFile_.c_str(), static_cast<long long>(session_->frames));
  if (!PrepareReplay(*session_, dataDir ? std::filesystem::path(*dataDir) : "", error)) {
    std::fprintf(stderr, "prismroll: %s\n", error.c_str());
    return false;
  }
  // The game goes on seeing the recorded screen; the window only shows it. Unless told
  // otherwise, it has the recorded shape at no more than the default window's height.
  if (!window.exactSize) {
    const engine::SessionHeader& h = session_->header;
    // A 1080x1920 recording with a window height of 960 gets scale 0.5 and so 540x960; a smaller
    // one keeps its size, since the scale never exceeds 1.
    const double scale = std::min(1.0, static_cast<double>(window.height) / h.screenHeight);
    window.width = std::max(16, static_cast<int>(h.screenWidth * scale));
    window.height = std::max(16, static_cast<int>(h.screenHeight * scale));
    window.exactSize = true;
  }
  window.followFocus = false;
  if (!session_->header.launch.empty())
    launch_ = *SessionLaunch::FromText(session_->header.launch, error);  // checked above
  return true;
}

int WindowSession::bootScene() const {
  // A replay's boot scene was checked to be one of the game's.
  return session_ ? static_cast<int>(session_->header.bootScene) : scenes::kBoot;
}

const std::string& WindowSession::glow() const {
  return launch_.glow;
}

// A replay starts its player and uses neither argument; a run with no file to record to has
// nothing to start.
bool WindowSession::Begin(uint64_t seed, const std::string& glow) {
  std::string error;
  if (session_) {
    player_.emplace(*session_, &SessionActions::Replay);
    player_->Begin();
    return true;
  }
  if (recordFile_.empty()) return true;
  engine::SessionHeader header;
  header.seed = seed;
  header.bootScene = scenes::kBoot;
  header.launch = SessionLaunch::Current(std::nullopt, glow).ToText();
  header.localAdverts = true;
  header.localAnalytics = true;
  header.localVibration = true;
  header.config = engine::Services::config();
  header.contentDigest = ContentDigest();
  WatchSessionBall();
  header.screenWidth = engine::Screen::width;
  header.screenHeight = engine::Screen::height;
  // The header is moved away here, so its fields must be filled in before this call.
  if (!recorder_.Start(recordFile_, std::move(header), std::make_unique<engine::SystemClock>(),
                       {.roundFrameTimes = true}, error)) {
    std::fprintf(stderr, "prismroll: %s\n", error.c_str());
    return false;
  }
  return true;
}

// Needs both session_ and player_, so Load and Begin must have succeeded.
int WindowSession::Play(prismroll::sdl::SdlRuntime& runtime,
                        const std::optional<std::string>& screenshot, int frames) {
  using Clock = std::chrono::steady_clock;
  LastRun lastRun;
  const Clock::time_point start = Clock::now();
  double played = 0, seconds = 0;
  // Next comes last in the test, so no recorded frame is taken once the window wants to quit or
  // the screenshot's count is reached. Without a screenshot, frames has no effect.
  while (!runtime.quitRequested() && (!screenshot || player_->frames() < frames) &&
         player_->Next(seconds)) {
    runtime.Step(seconds);
    lastRun.AfterFrame();
    played += seconds;
    // The wait is counted from the start, not from the last frame, so delays do not add up: after
    // three frames of 0.02 s the next is due at 0.06 s, and a late frame shortens the following
    // wait.
    if (!screenshot)
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(played)));
  }
  std::string error;
  if (screenshot && !runtime.Capture(*screenshot, &error)) {
    std::fprintf(stderr, "prismroll: %s\n", error.c_str());
    return 1;
  }
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  const int lastScene = scene ? scene->buildIndex() : -1;
  FinishReplay(*player_);
  std::cout << engine::JsonText(ReplaySummary(*session_, *player_, lastRun, lastScene))
            << std::endl;
  int status = 0;
  // A playback error and a divergence are both reported, and either one makes the exit code 1; the
  // summary is already printed by then.
  for (const std::string& problem : {player_->error(), ReplayDivergence(*session_, *player_)})
    if (!problem.empty()) {
      std::fprintf(stderr, "prismroll: %s\n", problem.c_str());
      status = 1;
    }
  return status;
}
