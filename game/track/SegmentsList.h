#pragma once
// Publishes the segment template lists for the run scenes' generators.

#include "engine/scene/Component.h"
#include "game/track/Templates.h"

class SegmentsList : public engine::Component {
 public:
  // Scene-set.
  PrefabList availableSegments;
  PrefabList availableSegmentsOM;
  PrefabList availableTransitions;
  PrefabList availableTransitionsOneColor;

  static inline PrefabList StaticavailableSegments;
  static inline PrefabList StaticavailableSegmentsOM;
  static inline PrefabList StaticavailableTransitions;
  static inline PrefabList StaticavailableTransitionsOneColor;

  // Publishes on creation too, so a generator created later in the same scene finds the lists.
  void Awake() override;
  void Start() override;

 private:
  void Publish();
};
