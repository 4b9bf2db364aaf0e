#pragma once
// Where the running program was installed: the folder above the one holding its executable, so
// /usr for /usr/bin/mygame and /tmp/x for an unpacked /tmp/x/bin/mygame. The game's own shared
// files sit under ShareDirectory() (share/ and the game's name); a build tree lays itself out the
// same way, so a program run from the build finds them beside it.

#include <filesystem>

namespace engine {

// The running executable's folder; empty where the system does not say (no /proc).
std::filesystem::path ExecutableDirectory();

// <prefix>/share/NAME (the game's name) for the running executable; empty when its folder is
// unknown.
std::filesystem::path ShareDirectory();

}  // namespace engine
