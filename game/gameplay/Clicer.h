#pragma once
// One popup over the ball: shown with a text, it rises while its animation plays, follows the
// ball across the road (kept within the middle of it) and hides when the animation ends.
//
// The popup lives in the world; its text is drawn on the interface canvas at the point where
// the camera sees the popup.

#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class Clicer : public engine::Component {
 public:
  static constexpr float kMaxX = 0.4f;

  bool move = false;
  // Scene-set when the clip plays on the text; otherwise the popup's own, found on its first
  // frame.
  engine::Ref<engine::Animation> anim;
  engine::Vector2 randomVector{};
  engine::Vector2 pl{};
  // Scene-set: the popup's text on the interface canvas.
  engine::Ref<engine::Text> label;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void StartMotion(std::string_view text);
  // Bound to the end of the popup clip.
  void StopMotion();

 private:
  void ShowLabel(bool shown);
};
