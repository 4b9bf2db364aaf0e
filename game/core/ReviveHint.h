#pragma once
// The lives panel of a run says whether the lives now pay for the revive: it opens short of
// lives, and once a purchase has made up the price it says so and how to revive. Buying never
// revives by itself; the player goes back to the death panel's heart.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class ReviveHint : public engine::Component {
 public:
  // Scene-set.
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> hint;

  static constexpr const char* kShortTitle = "Not enough lives";
  static constexpr const char* kEnoughTitle = "Enough lives now";
  static constexpr const char* kHowToRevive = "Close, then tap the heart to revive";

  void Update() override;

 private:
  int shown_ = -1;  // whether the texts say enough (1) or short (0); -1 before the first frame
};
