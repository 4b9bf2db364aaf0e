#pragma once
// Game events reported to the analytics service.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Analytics : public engine::Component {
 public:
  static inline engine::Ref<Analytics> Initialize;

  void Awake() override;

  void Death(int level);
  void RivevedForLives(int cost);
};

// Sends through the live analytics object; nothing happens without one.
namespace analytics {
void Death(int level);
void RivevedForLives(int cost);
}  // namespace analytics
