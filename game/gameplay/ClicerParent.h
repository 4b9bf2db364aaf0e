#pragma once
// The popup spawner: five popups made from a template, used in turn, so up to five texts float
// over the ball at once and a sixth reuses the oldest.

#include <array>
#include <string_view>

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/track/Templates.h"

class Clicer;

class ClicerParent : public engine::Component {
 public:
  static constexpr int kPopups = 5;

  // Scene-set.
  engine::Ref<engine::Transform> ClickParent;  // the popups are made under it
  PrefabPtr clickText;  // carries a Clicer, a text, an animation and a ComboColor

  std::array<engine::Ref<Clicer>, kPopups> Popups{};
  int NextPopup = 0;

  // The spawner's transform: popups float at its depth.
  static inline engine::Ref<engine::Transform> tf;

  void Start() override;
  void OnClicled(std::string_view text);
};
