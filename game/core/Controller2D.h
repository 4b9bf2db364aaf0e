#pragma once
// Two-dimensional drag: the dragged object chases the pointer in the screen plane.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Controller2D : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Player;  // scene-set: the object to move
  float speed = 30000.0f;

  void OnMouseDrag() override;
};
