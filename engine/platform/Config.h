#pragma once
// The game's configuration: the identifiers the outside services know the game by and the store
// page the rating prompt opens. Read from prismroll.json in the data directory, beside the
// progress store; every value has a default, so the file is optional:
//
//   {
//     "advert_game_id": "1234567",
//     "analytics_app_id": "prismroll",
//     "store_page_url": "market://details?id=org.prismroll.game"
//   }
//
// A value that is missing or malformed keeps its default, and the problem is reported in one
// line naming the file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GameConfig {
  // Seven decimal digits, as the advertising service issues them.
  std::string advertGameId = "1234567";
  std::string analyticsAppId = "prismroll";
  // market://, https:// or http://
  std::string storePageUrl = "market://details?id=org.prismroll.game";

  static constexpr const char* kFileName = "prismroll.json";
};

// Parses a configuration text; each problem is appended as one line of text.
GameConfig ParseGameConfig(std::string_view json, std::vector<std::string>& problems);

// Reads dataDir/prismroll.json if there is one, printing each problem to stderr.
GameConfig LoadGameConfig(const std::filesystem::path& dataDir);

bool IsAdvertGameId(std::string_view id);
bool IsStorePageUrl(std::string_view url);

}  // namespace engine
