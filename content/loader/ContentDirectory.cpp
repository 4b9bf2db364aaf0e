/*
 * Finds the folder whose data/ subfolder holds the game's content, or throws a ContentError saying
 * where it looked. ContentDirectory passes the environment variable and the install's share
 * directory to FindContentDirectory, and ContentDataDir appends data to the result. Nothing is
 * cached here, so each call repeats the lookup.
 */
#include "content/loader/ContentDirectory.h"

#include <cstdlib>
#include <system_error>

#include "content/loader/ContentError.h"
#include "engine/platform/InstallPrefix.h"

namespace {

bool HoldsData(const std::filesystem::path& dir) {
  // With an error_code, a missing or unreadable path gives false instead of a filesystem
  // exception, and the caller can report it in its own words.
  std::error_code error;
  return std::filesystem::is_directory(dir / "data", error);
}

}  // namespace

std::filesystem::path FindContentDirectory(const char* variable,
                                           const std::filesystem::path& shareDirectory) {
  // A tree named on purpose is used or refused, never quietly swapped for the installed one.
  if (variable && *variable) {
    const std::filesystem::path dir(variable);
    if (HoldsData(dir)) return dir;
    throw ContentError("no game content in PRISMROLL_CONTENT_DIR=" + dir.string() + ": " +
                       (dir / "data").string() + " is not a folder");
  }
  if (!shareDirectory.empty() && HoldsData(shareDirectory)) return shareDirectory;
  const std::string place = shareDirectory.empty()
                                ? std::string("beside the program (its folder is unknown)")
                                : (shareDirectory / "data").string();
  throw ContentError("no game content found: looked in " + place +
                     "; reinstall the game, or set PRISMROLL_CONTENT_DIR to a folder that "
                     "holds the content's data/ folder");
}

std::filesystem::path ContentDirectory() {
  return FindContentDirectory(std::getenv("PRISMROLL_CONTENT_DIR"), engine::ShareDirectory());
}

std::string ContentDataDir() {
  return (ContentDirectory() / "data").string();
}
