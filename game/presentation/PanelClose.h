#pragma once
// Shows and hides one panel, and plays the lives panel's closing clip.

#include "engine/anim/Animation.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class PanelClose : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Panel;  // scene-set
  engine::Ref<engine::Animation> CloseAnim;

  void Start() override;
  void OpenPanel();
  void ClosePanel();
  void AnimClosePanel();
};
