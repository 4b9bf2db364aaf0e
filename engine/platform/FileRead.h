#pragma once
// Reading a small file that someone outside may have put there (the configuration, a
// recording): only a regular file is read (a device, a pipe or a folder at that path is
// refused at once, without waiting on it), and no more than a limit.

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

enum class FileRead { kRead, kMissing, kRefused };

// kRead with the file's bytes; kMissing when nothing is at the path; kRefused with one line in
// problem ("is not a regular file", "is larger than 65536 bytes", or the system's reason).
FileRead ReadRegularFile(const std::filesystem::path& file, uintmax_t maxBytes, std::string& bytes,
                         std::string& problem);

}  // namespace engine
