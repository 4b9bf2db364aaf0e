#pragma once
// Colours a free-standing ball of the tutorial's slides from the run's colour set.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Coin;

class FirstSlides : public engine::Component {
 public:
  engine::Ref<Coin> coin;  // the ball on this object, found on creation

  void Awake() override;
  void Start() override;
};
