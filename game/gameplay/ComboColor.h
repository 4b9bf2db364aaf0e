#pragma once
// The popup text colour: yellow for currency, white otherwise.

#include "engine/scene/Component.h"

class ComboColor : public engine::Component {
 public:
  static inline bool isCurrency = false;
};
