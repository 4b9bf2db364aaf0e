/*
 * Finds the folder that holds the game's data and computes a digest of the files in it. A folder
 * counts only if it has a data subfolder. The result isn't cached: each call to ContentDirectory
 * reads the environment variable and checks the disk again.
 */
#include "content/loader/ContentDirectory.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

#include "content/loader/ContentError.h"
#include "engine/platform/InstallPrefix.h"

namespace {

bool HoldsData(const std::filesystem::path& dir) {
  // With an error code, a missing or unreadable folder gives false instead of throwing.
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
  // Reached only when the variable is unset or empty.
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

uint64_t ContentDigest() {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(ContentDataDir(), ec))
    if (entry.is_regular_file(ec)) files.push_back(entry.path());
  if (files.empty()) return 0;
  // Directory order is unspecified, so without sorting the same files could give different
  // digests.
  std::sort(files.begin(), files.end());
  uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::string_view bytes) {
    for (const char c : bytes) {
      // Where char is signed, a byte such as 0xff would otherwise widen to all ones and change the
      // upper bits too.
      h ^= static_cast<uint8_t>(c);
      h *= 1099511628211ull;
    }
  };
  for (const std::filesystem::path& file : files) {
    // Binary mode keeps line endings as they are stored.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    mix(file.filename().string());
    // The zero byte marks where the name ends, so a file "ab" holding "c" differs from "a" holding
    // "bc". The length is given because the literal alone would count as empty.
    mix(std::string_view("\0", 1));
    mix(bytes);
  }
  return h;
}
