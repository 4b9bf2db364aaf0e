#pragma once
// The menu's panel transitions: the dimming layer behind a panel and the panel's own clips.
// Only the currency panel's pair is here so far.

#include "engine/anim/Animation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class Animations : public engine::Component {
 public:
  // Scene-set.
  engine::Ref<engine::Animation> Dimming;
  engine::Ref<engine::Image> DimmingImage;
  engine::Ref<engine::Animation> Currency;

  void OpenCurrency();
  void CloseCurrency();
};
