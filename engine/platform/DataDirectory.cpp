/*
 * Turns a command line and the environment into one directory path. The option parser's result
 * feeds the resolver, which tries its sources in order and stops at the first that yields a path;
 * the path itself is not checked on disk.
 */
#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/platform/AppIdentity.h"

namespace engine {

std::optional<std::string> FindDataDirOption(int argc, const char* const* argv) {
  constexpr std::string_view kOption = "--data-dir";
  std::optional<std::string> found;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == kOption) {
      // Taking the value also moves i past it, so a directory whose name looks like an option is
      // not parsed again.
      found = i + 1 < argc && argv[i + 1] ? std::string(argv[++i]) : std::string();
    } else if (arg.size() > kOption.size() && arg.substr(0, kOption.size()) == kOption &&
               arg[kOption.size()] == '=') {
      found = std::string(arg.substr(kOption.size() + 1));
    }
  }
  return found;  // the last one given wins, as with most tools
}

std::filesystem::path ResolveDataDirectory(const std::optional<std::string>& option) {
  // An option given without a value yields an empty path here, with no fall back to the
  // environment.
  if (option) return std::filesystem::path(*option);
  // Relative values are invalid by the XDG rules and are ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / Identity().name;
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] != '\0') {
    home = h;
  } else {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* result = nullptr;
    // A user without an entry gives 0 with a null result. pw_dir points into buffer, so it is
    // copied into home before buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir)
      home = result->pw_dir;
  }
  if (home.empty()) return {};
  return std::filesystem::path(home) / ".local" / "share" / Identity().name;
}

}  // namespace engine
