#pragma once
// The popups over the ball: the combo or points of a pickup, a miss,
// and currency. They go to the popup spawner on the same object.

#include <string_view>

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class ClicerParent;

class KomboScript : public engine::Component {
 public:
  static inline engine::Ref<ClicerParent> cp;

  void Start() override;

  // Coin::combo with the goal kind's prefix: "+" (score, endless), "x" (combo), none (colour
  // count), "-" (timer: seconds off).
  static void KLICK();
  // "Miss"; in the timer goal "+" and the seconds the miss added.
  static void Miss();
  // "Wrong colour!": why the ball is gone, before the death panel opens (or level 1 restarts).
  static void WrongColor();
  static void Currency(std::string_view text);
};
