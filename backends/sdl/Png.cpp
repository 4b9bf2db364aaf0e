#include "backends/sdl/Png.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace prismroll::sdl {
namespace {

// Writes the bytes to a new file beside the target and renames it over the target once they
// are all on disk: a write that fails (a full disk) leaves what was there as it was, and only
// the new file of our own is removed. A target that is not a regular file (a device, a folder)
// is refused untouched.
bool ReplaceFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  std::filesystem::path target = path;
  if (std::filesystem::is_symlink(target, ec))
    target = std::filesystem::weakly_canonical(target, ec);
  const std::filesystem::file_status status = std::filesystem::status(target, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error = "could not write " + path + ": it is not a regular file";
    return false;
  }
  std::string temporary =
      (target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path()) /
      ("." + target.filename().string() + ".XXXXXX");
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = "could not write " + path + ": " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const int written = errno;
  const bool good = done == bytes.size() && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  const int synced = errno;
  if (close(fd) != 0 || !good || std::rename(temporary.c_str(), target.c_str()) != 0) {
    const int why = done < bytes.size() ? written : !good ? synced : errno;
    unlink(temporary.c_str());
    error = "could not write " + path + ": " + std::strerror(why ? why : EIO);
    return false;
  }
  return true;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    if (error) *error = "no pixels to write";
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // Encoded in memory first: the library's own file writer removes the file when it fails.
  png_alloc_size_t size = 0;
  if (!png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr)) {
    if (error) *error = "could not encode " + path + ": " + image.message;
    return false;
  }
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
    if (error) *error = "could not encode " + path + ": " + image.message;
    return false;
  }
  bytes.resize(size);
  std::string problem;
  if (!ReplaceFile(path, bytes, problem)) {
    if (error) *error = problem;
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgba,
             std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    if (error) *error = "could not read " + path + ": " + image.message;
    return false;
  }
  // The format must be set before PNG_IMAGE_SIZE is taken, because the size depends on it: RGBA
  // gives 4 bytes a pixel whatever the file itself stores.
  image.format = PNG_FORMAT_RGBA;
  rgba->resize(PNG_IMAGE_SIZE(image));
  // The output width and height are written only after this succeeds; on failure rgba has already
  // been resized.
  if (!png_image_finish_read(&image, nullptr, rgba->data(), 0, nullptr)) {
    if (error) *error = "could not decode " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return true;
}

}  // namespace prismroll::sdl
