// The configuration file beside the store: any text gives a configuration (the defaults where
// it is unusable) and a list of problems, and never throws.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> problems;
  engine::ParseGameConfig(std::string_view(reinterpret_cast<const char*>(data), size), problems);
  return 0;
}
