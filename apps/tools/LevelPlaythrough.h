#pragma once
// Plays one level the way a player reaches it: start-up, the map, the level's button, the
// panel's play button, the run (steered by the autopilot), and back to the map. The store that
// is installed keeps the progress, so calls in a row play through the game.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct PlaythroughOptions {
  int level = 1;
  uint64_t seed = 0;
  bool autopilot = true;
  double skill = 0.9;
  double maxSeconds = 600;  // a run still going after this much game time is a timeout
  // Called once the engine and the scenes are set up, just before the boot (a session
  // recording starts there); false stops the playthrough.
  std::function<bool()> beforeBoot;
  // Bonuses moved from the stock into the run on the level's start panel, by kind (white ball,
  // slow-down, double score), one press of the panel's more button each.
  std::array<int, 3> takeBonuses{};
  // Called after every frame of the run when set; it then answers the death panel itself
  // (otherwise the player ends the level there after a moment).
  std::function<void()> eachRunFrame;
};

struct PlaythroughResult {
  int level = 0;
  std::string result;  // "won", "died" or "timeout"
  int stars = 0;
  int starCode = 0;  // as stored after the run
  int frontier = 0;
  double seconds = 0;  // game time from the start of the run to its result
};

// False (with a message in error) when the level cannot be played: not on the map, or not
// reached yet.
bool PlayLevelThroughMap(const PlaythroughOptions& options, PlaythroughResult& out,
                         std::string& error);

struct EndlessPlaythroughResult {
  std::string result;  // "died" or "timeout"
  int score = 0;
  int highScore = 0;
  std::vector<int> milestonesGranted;  // granted by the menu the run returned to
  int skinsOwned = 0;
  double seconds = 0;
};

// The endless run the way a player starts it: the map's endless entry, the panel's play button,
// the run until it ends, and back to the menu. False (with a message) while the entry is locked.
bool PlayEndlessThroughMenu(const PlaythroughOptions& options, EndlessPlaythroughResult& out,
                            std::string& error);
