#pragma once
// A road piece (ramp, slide or currency strip), pooled by the generator.

#include "engine/scene/Component.h"
#include "game/track/PieceType.h"

class Piece : public engine::Component {
 public:
  Piece() { receivesFrameHooks_ = false; }
  PieceType type = PieceType::none;  // the list the template belongs to
  int visualIndex = 0;               // the template's position in that list
};
