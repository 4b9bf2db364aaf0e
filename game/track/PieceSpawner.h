#pragma once
// A dressing point inside a segment: shows a pooled piece and re-arms the segment's gate,
// switchers and currency each time the segment is spawned.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/track/PieceType.h"

class Piece;
class Check;
class SwitchColor;
class DoubleSwitchColor;
class CurrencyX2;

class PieceSpawner : public engine::Component {
 public:
  PieceSpawner() { receivesFrameHooks_ = false; }

  PieceType type = PieceType::ramp;
  engine::Ref<Piece> spawnedPiece;
  bool GETIT = false;
  bool IsCurrency = false;
  bool IsSwitch = false;
  bool IsDoubleSwitch = false;
  engine::Ref<Check> check;
  engine::Ref<SwitchColor> SC;
  engine::Ref<DoubleSwitchColor> DSC;
  engine::Ref<CurrencyX2> CX2;

  void Spawn();
  void DeSpawn();
};
