#pragma once
// PNG files of RGBA pixels, rows top first.

#include <cstdint>
#include <string>
#include <vector>

namespace prismroll::sdl {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error);
bool ReadPng(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgba,
             std::string* error);

}  // namespace prismroll::sdl
