#pragma once
// A preset text of the skins panel, shown on demand (how a skin is earned).

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class SkinText : public engine::Component {
 public:
  // Scene-set.
  engine::Ref<engine::Text> SkTxt;
  std::string txt;

  void Text();
};
