#pragma once
// A single colour switcher. It never offers the ball's own colour while it is unused.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Swithc;

class SwitchColor : public engine::Component {
 public:
  int Rumpcollor = 0;
  bool switched = false;
  engine::Ref<Swithc> SwitchChildren;

  void Start() override;
  void Update() override;
  void PickColor();
};

// Shared by both switcher kinds: hands the colour to the trigger part and shows it.
void ShowSwitcherColor(engine::Component& switcher, engine::Ref<Swithc>& trigger, int color,
                       bool isDouble);
