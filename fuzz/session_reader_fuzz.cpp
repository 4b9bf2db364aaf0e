// The session recording reader: any bytes are read (refused with a message, or taken), and a
// recording taken is written back and read again to the same session, whose second writing is
// byte for byte the first. Seeded with real recordings (fuzz/corpus). Each record's check is
// made to hold before reading, so that mutations reach the decoders behind it.

#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/replay/SessionFile.h"

namespace {

std::filesystem::path Scratch() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "prismroll-fuzz-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return std::filesystem::path(made ? made : ".");
  }();
  return dir;
}

// The session written back to a file, and that file's bytes.
std::string WrittenBack(const engine::Session& session, const std::filesystem::path& file) {
  std::string error;
  if (!engine::CopySession(session, session.header, file, error)) std::abort();
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The records' check bytes put right, as far as the records' lengths can be followed.
std::string WithChecksHolding(std::string bytes) {
  size_t pos = 10;  // after the mark and the format version
  while (pos < bytes.size()) {
    uint64_t length = 0;
    size_t at = pos + 1;
    for (int shift = 0; at < bytes.size() && shift < 64; shift += 7) {
      const auto b = static_cast<uint8_t>(bytes[at++]);
      length |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    if (at > bytes.size() || length > bytes.size() - at || bytes.size() - at - length < 2) break;
    const size_t checked = at + length - pos;
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data() + pos), static_cast<uInt>(checked));
    bytes[at + length] = static_cast<char>(crc & 0xFF);
    bytes[at + length + 1] = static_cast<char>((crc >> 8) & 0xFF);
    pos = at + length + 2;
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto first = engine::ReadSessionBytes(
      WithChecksHolding(std::string(reinterpret_cast<const char*>(data), size)), "in", error);
  if (!first) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string once = WrittenBack(*first, Scratch() / "once.rec");
  const auto second = engine::ReadSessionBytes(once, "once", error);
  if (!second || second->frames != first->frames || second->clockReadings != first->clockReadings ||
      second->complete != first->complete || second->storeDigest != first->storeDigest ||
      engine::StoreDigest(second->header.store) != engine::StoreDigest(first->header.store) ||
      second->header.launch != first->header.launch)
    std::abort();
  if (WrittenBack(*second, Scratch() / "twice.rec") != once) std::abort();
  return 0;
}
