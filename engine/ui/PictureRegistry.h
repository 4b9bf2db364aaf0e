#pragma once
// The pictures an Image may name beyond the interface's own shapes. A game adds one by name with
// the body of its signed distance, written in the interface shader's language:
//
//   engine::RegisterPicture("skin-gem", "return max(Hexagon(u, 0.82), -(r - 0.3));");
//
// The body runs in unit space: u is the point (the quad's shorter side spans -1..1), r its
// length and a its angle (atan(u.y, u.x)); it returns the distance in those units, negative
// inside, and may call the shader's helpers (Box, Segment, Star, Heart, Triangle, Hexagon, Orbit,
// Dot2). Pictures are numbered in registration order, so a game that registers them in one fixed
// order gets the same numbers every run. The window compiles every picture registered before it
// opens; headless runs draw none.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int kPictureLimit = 64;

struct Picture {
  std::string name;
  std::string distance;  // the body of the signed distance
};

// The number of this picture: a new one, or the one the name was registered with before (its
// body is kept). Stops the program when all kPictureLimit numbers are taken.
int RegisterPicture(std::string_view name, std::string_view distance);

// The number of a registered picture; none for any other name.
std::optional<int> PictureNamed(std::string_view name);

// Every registered picture, by number.
const std::vector<Picture>& Pictures();

}  // namespace engine
