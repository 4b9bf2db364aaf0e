#pragma once
// The popup text colour: yellow while the last popup was currency, white otherwise. The flag is
// process-wide and read every frame, so every popup on screen turns with it.

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class ComboColor : public engine::Component {
 public:
  static inline bool isCurrency = false;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  engine::Ref<engine::Text> Label;  // the popup's text; found on the first frame when unset

  void Start() override;
  void Update() override;
};
