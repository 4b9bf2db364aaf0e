#pragma once
// A coin placer: puts its coin (or two coins) on random lanes, once per object.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class RandomCoin : public engine::Component {
 public:
  RandomCoin() { receivesFrameHooks_ = false; }
  float l = -0.6f, c = 0.0f, r = 0.6f;
  bool is2line = false;
  engine::Ref<engine::GameObject> RC1, RC2;
  int RandomInt = 0;

  void Awake() override;
};
