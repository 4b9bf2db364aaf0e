// The segment and piece files: the first byte picks which of the two the rest of the input
// stands for, the shipped file stands for the other. Any text is read or refused with a
// ContentError.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/loader/ContentDirectory.h"
#include "content/loader/ContentError.h"
#include "content/loader/TrackData.h"

namespace {
std::string Shipped(const char* name) {
  std::string text;
  try {
    const std::string file = ContentDataDir() + "/" + name;
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
  } catch (...) {
  }
  return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string segments = Shipped("segments.json");
  static const std::string pieces = Shipped("pieces.json");
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool fuzzSegments = data[0] % 2 == 0;
  try {
    ParseTrackData("segments.json", fuzzSegments ? text : std::string_view(segments), "pieces.json",
                   fuzzSegments ? std::string_view(pieces) : text);
  } catch (const ContentError&) {
  }
  return 0;
}
