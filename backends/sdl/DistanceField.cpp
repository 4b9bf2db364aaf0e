/*
 * Turns a glyph's coverage image into a padded signed distance field. Coverage is split at 128
 * into inside and outside pixels, and a squared distance transform runs once towards each set.
 * Each transform is separable: columns first, then rows over the column results, both through the
 * same one-dimensional pass. The two distances are then joined into one signed value per pixel and
 * scaled to a byte.
 */
#include "backends/sdl/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace prismroll::sdl {
namespace {

// Stands for "no seed here". It is finite so that subtracting two such values gives 0; infinities
// would give NaN and break the comparisons in Transform1D.
constexpr float kFar = 1e20f;

// Squared distance transform of one row or column (Felzenszwalb and Huttenlocher).
void Transform1D(const float* f, int n, float* d, int* v, float* z) {
  auto intersect = [f](int q, int p) {
    return ((f[q] + static_cast<float>(q) * q) - (f[p] + static_cast<float>(p) * p)) /
           (2.0f * static_cast<float>(q - p));
  };
  // v lists the parabolas on the lower envelope and z the borders between them, so z needs n + 1
  // entries. For f = {0, far, far, 0} the parabolas at 0 and 3 remain, meeting at 9 / 6 = 1.5, and
  // d becomes {0, 1, 1, 0}.
  int k = 0;
  v[0] = 0;
  z[0] = -kFar;
  z[1] = kFar;
  for (int q = 1; q < n; ++q) {
    float s = intersect(q, v[k]);
    while (s <= z[k]) {  // z[0] is minus infinity, so this stops at k = 0
      --k;
      s = intersect(q, v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kFar;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < static_cast<float>(q)) ++k;
    const float dq = static_cast<float>(q - v[k]);
    d[q] = dq * dq + f[v[k]];
  }
}

// Squared distance from every pixel to the nearest pixel where seed is true.
std::vector<float> SquaredDistance(const std::vector<bool>& seed, int w, int h) {
  std::vector<float> grid(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < grid.size(); ++i) grid[i] = seed[i] ? 0.0f : kFar;
  const int n = std::max(w, h);
  std::vector<float> f(static_cast<size_t>(n)), d(static_cast<size_t>(n)),
      z(static_cast<size_t>(n) + 1);
  std::vector<int> v(static_cast<size_t>(n));
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[static_cast<size_t>(y)] = grid[static_cast<size_t>(y) * w + x];
    Transform1D(f.data(), h, d.data(), v.data(), z.data());
    for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = d[static_cast<size_t>(y)];
  }
  for (int y = 0; y < h; ++y) {
    float* row = &grid[static_cast<size_t>(y) * w];
    std::copy(row, row + w, f.begin());
    Transform1D(f.data(), w, d.data(), v.data(), z.data());
    std::copy(d.begin(), d.begin() + w, row);
  }
  return grid;
}

}  // namespace

std::vector<uint8_t> MakeDistanceField(const uint8_t* coverage, int w, int h, int pad,
                                       float spread) {
  const int W = w + 2 * pad, H = h + 2 * pad;
  std::vector<bool> inside(static_cast<size_t>(W) * H, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      inside[static_cast<size_t>(y + pad) * W + (x + pad)] = coverage[y * w + x] >= 128;
  std::vector<bool> outside(inside.size());
  for (size_t i = 0; i < inside.size(); ++i) outside[i] = !inside[i];
  const std::vector<float> toInside = SquaredDistance(inside, W, H);
  const std::vector<float> toOutside = SquaredDistance(outside, W, H);
  std::vector<uint8_t> out(inside.size());
  for (size_t i = 0; i < out.size(); ++i) {
    // Half a pixel either side of the boundary between an inside and an outside pixel.
    const float d = inside[i] ? std::sqrt(toOutside[i]) - 0.5f : 0.5f - std::sqrt(toInside[i]);
    // With spread 6, an inside pixel at the edge has d = 0.5 and is stored as 138, its outside
    // neighbour as 117.
    const float value = 0.5f + d / (2.0f * spread);
    out[i] = static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  return out;
}

}  // namespace prismroll::sdl
