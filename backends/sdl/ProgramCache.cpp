/*
 * Saves linked GL programs as checksummed files and turns them back into programs on a later run.
 * The constructor switches the cache on only once the driver and the folder have passed its
 * checks, and Load and Store do nothing without that. Load finds the file, decodes it, compares
 * both hashes and only then hands the binary to the driver; Store goes the other way, through
 * EncodeProgramEntry and WriteWhole. A failure in Load comes back as 0, whatever the reason, so
 * the caller has a single case to handle. The GL calls need the context to be current.
 */
#include "backends/sdl/ProgramCache.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/platform/AppIdentity.h"

namespace prismroll::sdl {
namespace {

constexpr char kMagic[4] = {'P', 'R', 'P', 'B'};
// Part of the header: raise it when the layout changes, and DecodeProgramEntry turns away files
// written in the older one.
constexpr uint32_t kVersion = 1;
// magic, version, sources, driver, format, length, checksum
constexpr size_t kHeader = 4 + 4 + 8 + 8 + 4 + 4 + 8;
// No program of ours comes near this; a larger file is not one of ours.
constexpr size_t kLargest = 16u << 20;

// Borrowed, not owned: it must be set back to null before the cache it points to is destroyed.
ProgramCache* current = nullptr;

template <typename T>
void Put(std::vector<uint8_t>& out, T value) {
  // Lowest byte first whatever the machine's own order, so a uint32_t of 1 becomes 01 00 00 00.
  for (size_t i = 0; i < sizeof(T); ++i)
    out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
}

// The caller must have checked that sizeof(T) bytes remain from at on; nothing here looks for the
// end of in.
template <typename T>
T Take(const std::vector<uint8_t>& in, size_t& at) {
  uint64_t v = 0;
  for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(in[at + i]) << (8 * i);
  at += sizeof(T);
  return static_cast<T>(v);
}

uint64_t Checksum(const uint8_t* data, size_t size) {
  return HashBytes(std::string_view(reinterpret_cast<const char*>(data), size));
}

std::string DriverText() {
  std::string text;
  // The line break after each string keeps their ends apart, so "ab", "c" and "a", "bc" give
  // different texts to hash.
  for (GLenum which : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
    const GLubyte* s = gl::GetString(which);
    text += s ? reinterpret_cast<const char*>(s) : "?";
    text += '\n';
  }
  return text;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* out) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kLargest) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Written under a name of this process's own, then renamed over the old file, so a reader never
// sees half a file and two games writing at once leave one whole one.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

void DrainErrors() {
  // GL can hold several error flags at once, and the limit of 8 ends the loop even if the driver
  // keeps reporting one.
  for (int i = 0; i < 8 && gl::GetError() != GL_NO_ERROR; ++i) {
  }
}

}  // namespace

uint64_t HashBytes(std::string_view bytes, uint64_t seed) {
  uint64_t h = seed;
  for (char c : bytes) {
    // Through uint8_t first: where char is signed, 0xE9 would otherwise widen to
    // 0xFFFFFFFFFFFFFFE9 and change the hash.
    h ^= static_cast<uint8_t>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

std::vector<uint8_t> EncodeProgramEntry(const ProgramEntry& entry) {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  out.reserve(kHeader + entry.binary.size());
  Put(out, kVersion);
  Put(out, entry.sources);
  Put(out, entry.driver);
  Put(out, entry.format);
  Put(out, static_cast<uint32_t>(entry.binary.size()));
  Put(out, Checksum(entry.binary.data(), entry.binary.size()));
  out.insert(out.end(), entry.binary.begin(), entry.binary.end());
  return out;
}

bool DecodeProgramEntry(const std::vector<uint8_t>& file, ProgramEntry* entry) {
  if (file.size() < kHeader || std::memcmp(file.data(), kMagic, 4) != 0) return false;
  size_t at = 4;
  if (Take<uint32_t>(file, at) != kVersion) return false;
  entry->sources = Take<uint64_t>(file, at);
  entry->driver = Take<uint64_t>(file, at);
  entry->format = Take<uint32_t>(file, at);
  const uint32_t length = Take<uint32_t>(file, at);
  const uint64_t checksum = Take<uint64_t>(file, at);
  // The subtraction cannot wrap, as the size was checked against kHeader above: a 140-byte file
  // leaves 140 - 40 = 100 bytes of binary, and length must say 100.
  if (length == 0 || file.size() - kHeader != length) return false;
  if (Checksum(file.data() + kHeader, length) != checksum) return false;
  entry->binary.assign(file.begin() + kHeader, file.end());
  return true;
}

std::string ProgramCache::DefaultDirectory() {
  const std::string folder = "/" + engine::Identity().name + "/programs";
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // A relative path counts as not set, or the cache would land wherever the game was started.
  if (xdg && *xdg == '/') return std::string(xdg) + folder;
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.cache" + folder;
  return {};
}

ProgramCache::ProgramCache(std::string directory) : directory_(std::move(directory)) {
  if (directory_.empty() || !gl::GetProgramBinary || !gl::ProgramBinary) return;
  GLint formats = 0;
  gl::GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  DrainErrors();
  if (formats <= 0) return;
  std::error_code ec;
  std::filesystem::create_directories(directory_, ec);
  if (ec) return;
  driver_ = HashBytes(DriverText());
  on_ = true;
}

std::string ProgramCache::PathFor(std::string_view name, std::string_view defines) const {
  // The program's own name, kept to letters and digits, and its variant's defines as a hash.
  std::string file;
  for (char c : name) file += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
  // Room for a dash, 16 hex digits, .bin and the closing zero: 1 + 16 + 4 + 1 = 22 characters.
  char variant[24];
  std::snprintf(variant, sizeof variant, "-%016llx.bin",
                static_cast<unsigned long long>(HashBytes(defines)));
  return directory_ + "/" + file + variant;
}

GLuint ProgramCache::Load(std::string_view name, std::string_view defines,
                          std::string_view sources) {
  if (!on_) return 0;
  std::vector<uint8_t> file;
  ProgramEntry entry;
  if (!ReadFile(PathFor(name, defines), &file) || !DecodeProgramEntry(file, &entry)) return 0;
  if (entry.sources != HashBytes(sources) || entry.driver != driver_) return 0;
  const GLuint program = gl::CreateProgram();
  gl::ProgramBinary(program, entry.format, entry.binary.data(),
                    static_cast<GLsizei>(entry.binary.size()));
  GLint ok = 0;
  gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
  DrainErrors();
  // refused_ counts only binaries the driver turned down; a missing, damaged or outdated file has
  // returned above, uncounted.
  if (!ok) {
    gl::DeleteProgram(program);
    ++refused_;
    return 0;
  }
  ++loaded_;
  return program;
}

void ProgramCache::Store(std::string_view name, std::string_view defines, std::string_view sources,
                         GLuint program) {
  if (!on_) return;
  GLint length = 0;
  gl::GetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0 || static_cast<size_t>(length) > kLargest) return DrainErrors();
  ProgramEntry entry;
  entry.sources = HashBytes(sources);
  entry.driver = driver_;
  entry.binary.resize(static_cast<size_t>(length));
  GLsizei written = 0;
  GLenum format = 0;
  gl::GetProgramBinary(program, length, &written, &format, entry.binary.data());
  DrainErrors();
  if (written <= 0) return;
  // The driver may write fewer bytes than it announced, and the unused tail must not count in the
  // length and checksum.
  entry.binary.resize(static_cast<size_t>(written));
  entry.format = format;
  if (WriteWhole(PathFor(name, defines), EncodeProgramEntry(entry))) ++stored_;
}

void SetProgramCache(ProgramCache* cache) {
  current = cache;
}

ProgramCache* programCache() {
  return current;
}

}  // namespace prismroll::sdl
