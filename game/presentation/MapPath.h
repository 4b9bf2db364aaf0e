#pragma once
// The path between the map's levels shows the way to the frontier: the beads that lead to a
// level not reached yet are dimmed, the way travelled keeps its light.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class MapPath : public engine::Component {
 public:
  struct Bead {
    int level = 0;  // the level whose reaching lights this bead
    engine::Ref<engine::Image> image;
  };
  // Scene-set.
  std::vector<Bead> beads;
  float unreachedAlpha = 0.25f;  // what a bead beyond the frontier keeps of its alpha

  // Once, at the end of the first frame, when the beads wear their tints.
  void LateUpdate() override;
};
