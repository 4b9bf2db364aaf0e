#include "engine/platform/InstallPrefix.h"

#include <system_error>

namespace engine {

std::filesystem::path ExecutableDirectory() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || exe.empty()) return {};
  return exe.parent_path();
}

std::filesystem::path ShareDirectory() {
  const std::filesystem::path bin = ExecutableDirectory();
  if (bin.empty()) return {};
  return bin.parent_path() / "share" / "prismroll";
}

}  // namespace engine
