/*
 * Moves RGBA pixels between memory and PNG files through libpng's simplified API, where a zeroed
 * png_image carries the size, format and error text through each call.
 */
#include "backends/sdl/Png.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace prismroll::sdl {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error) {
  // The width is widened to size_t before multiplying, so a large image cannot overflow int. A 2 x
  // 3 picture needs at least 24 bytes; extra bytes are ignored.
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
  // A row stride of 0 tells libpng that the rows are packed without gaps.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
    if (error) *error = "could not write " + path + ": " + image.message;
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
