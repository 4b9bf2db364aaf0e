#pragma once
// Signed distance fields for glyphs: text drawn from them stays sharp at every size.

#include <cstdint>
#include <vector>

namespace prismroll::sdl {

// From a coverage image (0..255, w x h), makes a (w + 2 pad) x (h + 2 pad) field where 128 is
// the outline, larger values inside; spread is the distance in pixels that maps to the full
// 0..255 range on each side.
std::vector<uint8_t> MakeDistanceField(const uint8_t* coverage, int w, int h, int pad,
                                       float spread);

}  // namespace prismroll::sdl
