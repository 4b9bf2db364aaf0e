#pragma once
// Where the game keeps its files (the progress store, the configuration, the analytics log).
// Both apps resolve it the same way:
//   1. the --data-dir DIR (or --data-dir=DIR) option when given;
//   2. $XDG_DATA_HOME/NAME when XDG_DATA_HOME is an absolute path;
//   3. ~/.local/share/NAME, with ~ from $HOME or else the user database;
// NAME being the game's name (AppIdentity.h).
// The directory is not created here; an empty result means none could be found.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The value of --data-dir in a command line, if present ("" when the option has no value).
std::optional<std::string> FindDataDirOption(int argc, const char* const* argv);

std::filesystem::path ResolveDataDirectory(const std::optional<std::string>& option);
inline std::filesystem::path ResolveDataDirectory(int argc, const char* const* argv) {
  return ResolveDataDirectory(FindDataDirOption(argc, argv));
}

}  // namespace engine
