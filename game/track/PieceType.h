/*
 * Kinds of road piece; none is what a Piece holds until set.
 */
#pragma once

#include <cstdint>

enum class PieceType : int32_t { none = -1, ramp = 0, slide = 1, currency = 2 };
