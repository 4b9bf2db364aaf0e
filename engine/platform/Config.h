#pragma once
// The game's configuration: the identifiers the outside services know the game by and the store
// page the rating prompt opens. Read from the identity's configuration file (AppIdentity.h) in
// the data directory, beside the progress store; every value has a default (the identity's ids),
// so the file is optional:
//
//   {
//     "advert_game_id": "1234567",
//     "analytics_app_id": "mygame",
//     "store_page_url": "market://details?id=org.example.mygame",
//     "adverts": "ready"
//   }
//
// "adverts" sets what the local stand-in advert network does, for testing and demos: "ready"
// (an advert is always ready and plays its countdown), "never" (none is ever ready), or
// "finish", "skip" and "fail" (every show ends at once with that result).
//
// A value that is missing or malformed keeps its default, and the problem is reported in one
// line naming the file; unknown keys are named together in one line. Only a regular file of
// at most kMaxFileBytes is read (a device, a pipe or a folder at the path is refused at once),
// and a file that names a key twice is refused whole: the defaults hold.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AppIdentity.h"

namespace engine {

// What the local advert network does when asked for an advert.
enum class AdvertBehaviour { kReady, kNever, kFinish, kSkip, kFail };

// "ready", "never", "finish", "skip" or "fail"; false for anything else.
bool ParseAdvertBehaviour(std::string_view text, AdvertBehaviour& out);
bool IsAdvertBehaviour(std::string_view text);
// The name ParseAdvertBehaviour reads back.
const char* AdvertBehaviourName(AdvertBehaviour behaviour);

// Made only once the game has set its identity, whose ids are the defaults.
struct GameConfig {
  // Seven decimal digits, as the advertising service issues them.
  std::string advertGameId = Identity().advertGameId;
  std::string analyticsAppId = Identity().analyticsAppId;
  // market://, https:// or http://
  std::string storePageUrl = Identity().storePageUrl;
  // One of the names ParseAdvertBehaviour reads.
  std::string adverts = "ready";

  // The file's name in the data directory.
  static const std::string& FileName() { return Identity().configFileName; }
  static constexpr uintmax_t kMaxFileBytes = 64 * 1024;
};

// Parses a configuration text; each problem is appended as one line of text.
GameConfig ParseGameConfig(std::string_view json, std::vector<std::string>& problems);

// Reads the configuration file in dataDir if there is one, printing each problem to stderr.
GameConfig LoadGameConfig(const std::filesystem::path& dataDir);

bool IsAdvertGameId(std::string_view id);
bool IsStorePageUrl(std::string_view url);

}  // namespace engine
