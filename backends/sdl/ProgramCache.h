#pragma once
// Linked shader programs kept on disk between runs where the driver hands them out (program
// binaries), so a start-up loads them instead of compiling. A file per program variant, named by
// the program and its defines; each holds a hash of the sources it was linked from and of the
// driver (vendor, renderer, version), the binary's length and a checksum. A file that is short,
// damaged, from other sources or another driver, or a binary the driver refuses, is compiled
// afresh and written again. Files are written whole under a temporary name and renamed into place.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/GlApi.h"

namespace prismroll::sdl {

uint64_t HashBytes(std::string_view bytes, uint64_t seed = 0xcbf29ce484222325ull);

struct ProgramEntry {
  uint64_t sources = 0;  // hash of the vertex and fragment text as compiled
  uint64_t driver = 0;   // hash of the driver's vendor, renderer and version strings
  uint32_t format = 0;   // the driver's binary format
  std::vector<uint8_t> binary;
};

// A cache file's bytes, and back. Decode is false for a file that is short, too long, of another
// kind, or whose checksum does not match; it does not judge the hashes (the caller does).
std::vector<uint8_t> EncodeProgramEntry(const ProgramEntry& entry);
bool DecodeProgramEntry(const std::vector<uint8_t>& file, ProgramEntry* entry);

class ProgramCache {
 public:
  // The cache's folder: $XDG_CACHE_HOME/<name>/programs, else ~/.cache/<name>/programs, with
  // the game's name (engine/platform/AppIdentity.h); empty (no cache) when neither is set.
  static std::string DefaultDirectory();

  // Keeps binaries in directory for the current context's driver. Off, so that Load finds
  // nothing and Store keeps nothing, when the driver offers no binary format or directory is
  // empty.
  explicit ProgramCache(std::string directory);
  bool on() const { return on_; }

  // A program linked from the kept binary of name's variant, or 0 when none is kept for these
  // sources and this driver, the file is damaged or the driver refuses it: then compile.
  GLuint Load(std::string_view name, std::string_view defines, std::string_view sources);
  // Keeps the binary of a program just linked from sources.
  void Store(std::string_view name, std::string_view defines, std::string_view sources,
             GLuint program);

  // Counts for tests and benchmarks.
  int loaded() const { return loaded_; }
  int stored() const { return stored_; }
  int refused() const { return refused_; }

 private:
  std::string PathFor(std::string_view name, std::string_view defines) const;

  std::string directory_;
  uint64_t driver_ = 0;
  bool on_ = false;
  int loaded_ = 0, stored_ = 0, refused_ = 0;
};

// The cache programs of the current context use (null: none). The window sets it once its
// context is made and clears it before the context goes.
void SetProgramCache(ProgramCache* cache);
ProgramCache* programCache();

}  // namespace prismroll::sdl
