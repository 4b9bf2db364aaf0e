#pragma once
// The road remover trailing the run: destroys the road tiles it meets.

#include "engine/scene/Component.h"

class Destroy : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void Actiate();
};
