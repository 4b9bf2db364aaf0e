#pragma once
// The popup spawner: five popups made from a template, used in turn, so up to five texts float
// over the ball at once and a sixth reuses the oldest.

#include <array>
#include <string_view>

#include "engine/core/ResetHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

class Clicer;

class ClicerParent : public engine::Component {
 public:
  static constexpr int kPopups = 5;

  // Scene-set.
  engine::Ref<engine::Transform> ClickParent;  // the popups are made under it
  engine::PrefabPtr clickText;  // carries a Clicer, a text, an animation and a ComboColor
  // The height of one popup's text in world units at the popups' depth: texts still floating
  // within it of the spawner move up to make room for a new one. 0 lets them overlap.
  float lineHeight = 0;

  std::array<engine::Ref<Clicer>, kPopups> Popups{};
  int NextPopup = 0;

  // The spawner's transform: popups float at its depth.
  static inline engine::Ref<engine::Transform> tf;

  void Start() override;
  void OnClicled(std::string_view text);

 private:
  // Lifts the floating popups, lowest first, so each stays a line above the one below it.
  void MakeRoom(const Clicer* starting);
};
