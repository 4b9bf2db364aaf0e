#pragma once
// Publishes the segment template lists for the run scenes' generators.

#include "engine/core/ResetHooks.h"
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
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  // Publishes on creation too, so a generator created later in the same scene finds the lists.
  void Awake() override;
  void Start() override;

 private:
  void Publish();
};
