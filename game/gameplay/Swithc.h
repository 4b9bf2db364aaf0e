#pragma once
// The trigger part of a colour switcher: gives the ball the switcher's colour.

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

class Swithc : public engine::Component {
 public:
  Swithc() { receivesFrameHooks_ = false; }
  int rumpcolor = 0;
  engine::MaterialPtr off;  // scene-set: the look of a used switcher
  bool isDoubleSwtich = false;

  void OnTriggerEnter(engine::Collider& other) override;
};
