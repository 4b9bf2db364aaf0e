#pragma once
// Trail ribbons: the window remembers where each trail's object has been and draws a strip
// that faces the camera, widest at the object and fading towards the oldest point.

#include <vector>

#include "engine/math/Math.h"

namespace prismroll::sdl {

struct TrailPoint {
  engine::Vector3 position;
  float time;  // game seconds when the object was here
};

// Adds the object's position (a new point once it has moved minDistance, else the newest point
// follows it) and drops points older than lifetime. Oldest first.
void UpdateTrail(std::vector<TrailPoint>& points, engine::Vector3 position, float now,
                 float lifetime, bool emitting, float minDistance = 0.05f);

struct RibbonVertex {
  float x, y, z;
  float along;   // 0 at the object, 1 at the end of its life
  float across;  // 0 one edge, 1 the other
};

// Two vertices per point, newest first, as a triangle strip; appended to out.
void BuildRibbon(const std::vector<TrailPoint>& points, float now, float lifetime, float startWidth,
                 float endWidth, engine::Vector3 cameraPosition, std::vector<RibbonVertex>& out);

}  // namespace prismroll::sdl
