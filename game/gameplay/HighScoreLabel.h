#pragma once
// A label with the best endless score, kept current while it is shown (the endless result
// raises the best score after its panel opens).

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class HighScoreLabel : public engine::Component {
 public:
  engine::Ref<engine::Text> label;  // scene-set

  void Update() override;
};
