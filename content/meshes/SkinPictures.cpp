/*
 * Keeps a table of shader snippets, one per skin, and registers them with the engine by name. Each
 * snippet is the body of a function returning a distance, negative inside the shape: min joins two
 * shapes and max(x, -y) cuts y out of x. In "skin-classic", the middle of the highlight at (-0.32,
 * 0.32) gives max(-0.45, 0.2) = 0.2, so it is a hole in the disc.
 */
#include "content/meshes/SkinPictures.h"

#include <utility>

#include "engine/ui/PictureRegistry.h"

namespace {

// Each picture's distance in unit space: u the point, r its length, a its angle.
constexpr std::pair<const char*, const char*> kPictures[] = {
    {"skin-classic", "return max(r - 0.9, -(length(u - vec2(-0.32, 0.32)) - 0.2));"},
    {"skin-gem", "return max(Hexagon(u, 0.82), -(abs(Hexagon(u, 0.42)) - 0.05));"},
    {"skin-saturn", R"(
  float ring = Orbit(u, 0.35, 0.88, 3.2, 0.07);
  return min(max(r - 0.52, -(ring - 0.06)), ring);)"},
    {"skin-bands", "return max(r - 0.9, -(abs(mod(u.y + 0.15, 0.5) - 0.25) - 0.07));"},
    {"skin-studs", R"(
  float sector = 6.2831853 / 8.0;
  float b = mod(a + sector * 0.5, sector) - sector * 0.5;
  vec2 q = r * vec2(cos(b), sin(b));
  return min(r - 0.58, length(q - vec2(0.76, 0.0)) - 0.17);)"},
    {"skin-cube", "return max(Box(u, vec2(0.75), 0.24), -(abs(Box(u, vec2(0.42), 0.12)) - 0.05));"},
    {"skin-urchin", "return (r - 0.42 - 0.5 * pow(0.5 + 0.5 * cos(a * 9.0), 8.0)) * 0.6;"},
    {"skin-diamond", R"(
  float rh = (abs(u.x) / 0.68 + abs(u.y) / 0.95 - 1.0) * 0.55;
  return max(rh, -(abs(u.y - 0.28) - 0.045));)"},
    {"skin-pumpkin", R"(
  float body = length(u * vec2(1.0, 1.2)) - 0.8;
  float seams = min(abs(length(u * vec2(2.6, 1.2)) - 0.8), abs(u.x)) - 0.045;
  float stem = Box(u - vec2(0.0, 0.78), vec2(0.07, 0.16), 0.03);
  return min(max(body, -seams), stem);)"},
    {"skin-twist", R"(
  float s = fract(a / 6.2831853 * 3.0 + r * 0.9) - 0.5;
  return max(r - 0.9, -(abs(s) - 0.16) * r * 2.0);)"},
    {"skin-atom", R"(
  float o = min(Orbit(u, 0.0, 0.85, 3.0, 0.06),
                min(Orbit(u, 1.047, 0.85, 3.0, 0.06), Orbit(u, -1.047, 0.85, 3.0, 0.06)));
  return min(r - 0.22, o);)"},
    {"skin-cog", R"(
  float teeth = r - (0.72 + 0.18 * clamp(cos(a * 10.0) * 3.0, -1.0, 1.0));
  return max(teeth * 0.8, -(r - 0.24));)"},
};

}  // namespace

// Walks the table from top to bottom, so the table's order is the registration order.
void RegisterSkinPictures() {
  // Both strings are literals and live as long as the program, so these pointers never dangle.
  for (const auto& [name, distance] : kPictures) engine::RegisterPicture(name, distance);
}
