#pragma once
// The currency-for-an-advert offer: available while the day's currency adverts last.

#include "engine/anim/Animation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class BuyCurrency : public engine::Component {
 public:
  // Found on the offer's own object before its first frame.
  engine::Ref<engine::Image> thisimage;
  engine::Ref<engine::Button> thisbutton;
  engine::Ref<engine::Animation> anim;
  engine::Color oldColor = engine::Color::white();

  void Start() override;

  void ReCheck();
  void CurrencyBuy();

  static bool Available();
};
