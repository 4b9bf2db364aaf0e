#include "engine/platform/InstallPrefix.h"

#include <system_error>

#include "engine/platform/AppIdentity.h"

namespace engine {

std::filesystem::path ExecutableDirectory() {
#ifdef __EMSCRIPTEN__
  // A page's program is no file; the page preloads its file system laid out as an install
  // (share/NAME/data and fonts), with the program's own place at /bin.
  return "/bin";
#else
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || exe.empty()) return {};
  return exe.parent_path();
#endif
}

std::filesystem::path ShareDirectory() {
  const std::filesystem::path bin = ExecutableDirectory();
  if (bin.empty()) return {};
  return bin.parent_path() / "share" / Identity().name;
}

}  // namespace engine
