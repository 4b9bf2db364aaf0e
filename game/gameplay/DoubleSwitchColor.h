#pragma once
// One of two switchers side by side that always show two different colours.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Swithc;

class DoubleSwitchColor : public engine::Component {
 public:
  engine::Ref<DoubleSwitchColor> switch2;  // scene-set: the other switcher of the pair
  bool switched = false;
  engine::Ref<Swithc> SwitchChildren;
  int Rumpcollor = 0;

  // How many times the pair draws before it settles for a colour other than its partner's.
  static constexpr int kMaxDraws = 32;

  void Start() override;
  void Update() override;
  void PickColor();
};
