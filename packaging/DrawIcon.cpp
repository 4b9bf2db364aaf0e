// Draws the game's icon: a glowing road running into the distance with the player's ball on it
// and a ball of another colour ahead, on a rounded dark tile. Usage: prismroll-icon SIZE FILE.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/sdl/Png.h"

namespace {

struct Color {
  float r, g, b, a;
};

Color Mix(Color under, Color over, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f) * over.a;
  return {under.r + (over.r - under.r) * amount, under.g + (over.g - under.g) * amount,
          under.b + (over.b - under.b) * amount, std::max(under.a, amount)};
}

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Distance to a rounded square of half-size h and corner radius r, centred on 0.
float RoundedSquare(float x, float y, float h, float r) {
  const float qx = std::fabs(x) - h + r, qy = std::fabs(y) - h + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A shaded ball lit from the upper left, with a rim of its own colour's glow.
Color Ball(Color under, float x, float y, float cx, float cy, float radius, Color body) {
  const float d = std::hypot(x - cx, y - cy);
  const float glow = std::exp(-std::max(d - radius, 0.0f) * 18.0f / radius) * 0.55f;
  Color out = Mix(under, body, d > radius ? glow : 0.0f);
  if (d <= radius) {
    const float nx = (x - cx) / radius, ny = (y - cy) / radius;
    const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
    const float light = std::clamp(-0.45f * nx - 0.55f * ny + 0.7f * nz, 0.0f, 1.0f);
    Color lit{body.r * (0.35f + 0.75f * light), body.g * (0.35f + 0.75f * light),
              body.b * (0.35f + 0.75f * light), 1};
    const float shine = std::pow(std::clamp(light, 0.0f, 1.0f), 24.0f);
    lit = Mix(lit, {1, 1, 1, 1}, shine);
    out = Mix(out, lit, Smooth(radius, radius - 0.004f, d));
  }
  return out;
}

// One point of the picture, x and y from 0 to 1, y down.
Color Shade(float x, float y) {
  Color c{0, 0, 0, 0};
  const float tile = RoundedSquare(x - 0.5f, y - 0.5f, 0.47f, 0.1f);
  if (tile > 0.004f) return c;
  // The night sky, darker at the top.
  c = Mix({0.05f, 0.03f, 0.14f, 1}, {0.16f, 0.05f, 0.30f, 1}, y);
  c.a = 1;
  // The road: from the bottom edge to a vanishing point near the top.
  const float horizon = 0.22f;
  if (y > horizon) {
    const float depth = (y - horizon) / (1 - horizon);
    const float half = 0.03f + 0.42f * depth;
    const float across = (x - 0.5f) / half;
    if (std::fabs(across) < 1) {
      // Bands that move towards the player, closer together far away.
      const float band = std::fmod(1.0f / (depth + 0.05f), 1.0f);
      c = Mix(c, {0.10f, 0.08f, 0.22f, 1}, 1);
      c = Mix(c, {0.20f, 0.15f, 0.40f, 1}, band < 0.12f ? 0.6f : 0.0f);
    }
    const float edge = std::fabs(std::fabs(across) - 1) * half;
    c = Mix(c, {0.20f, 0.95f, 1.0f, 1}, std::exp(-edge * 220.0f) + 0.3f * std::exp(-edge * 40.0f));
  }
  c = Ball(c, x, y, 0.56f, 0.36f, 0.07f, {1.0f, 0.85f, 0.15f, 1});
  c = Ball(c, x, y, 0.45f, 0.68f, 0.19f, {1.0f, 0.22f, 0.55f, 1});
  c.a *= Smooth(0.004f, -0.004f, tile);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SIZE FILE\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "%s: SIZE must be 16 to 1024 pixels\n", argv[0]);
    return 2;
  }
  constexpr int kSamples = 4;  // per side, for smooth edges
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Color c =
              Shade((px + (sx + 0.5f) / kSamples) / size, (py + (sy + 0.5f) / kSamples) / size);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      }
      uint8_t* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      const auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
      };
      out[0] = byte(a > 0 ? r / a : 0);
      out[1] = byte(a > 0 ? g / a : 0);
      out[2] = byte(a > 0 ? b / a : 0);
      out[3] = byte(a / (kSamples * kSamples));
    }
  }
  std::string error;
  if (!prismroll::sdl::WritePng(argv[2], size, size, rgba, &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 1;
  }
  return 0;
}
