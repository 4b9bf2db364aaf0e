/*
 * Keeps a time-ordered list of points per trail and turns it into strip vertices. UpdateTrail ages
 * and extends the list, and BuildRibbon only reads it. Both need the same clock and lifetime for
 * the fade to match the removal of points.
 */
#include "backends/sdl/Trails.h"

#include <algorithm>

namespace prismroll::sdl {

using engine::Vector3;

void UpdateTrail(std::vector<TrailPoint>& points, Vector3 position, float now, float lifetime,
                 bool emitting, float minDistance) {
  const float oldest = now - std::max(lifetime, 0.0f);
  // Points are stored oldest first, so everything before the first live one can go.
  const auto dead = std::find_if(points.begin(), points.end(),
                                 [oldest](const TrailPoint& p) { return p.time >= oldest; });
  points.erase(points.begin(), dead);
  if (!emitting) return;
  // The newest point follows the object; once the object is minDistance from the fixed point
  // before it, the newest point stays there and a new one follows on.
  const size_t n = points.size();
  // A lone point is refreshed while the object rests, so a still object keeps one point, too few
  // for a ribbon.
  if (n == 0 || (n == 1 && (points[0].position - position).magnitude() > 1e-6f)) {
    points.push_back({position, now});
  } else if (n == 1) {
    points[0].time = now;
  } else {
    points.back() = {position, now};
    if ((points[n - 2].position - position).magnitude() >= minDistance)
      points.push_back({position, now});
  }
}

void BuildRibbon(const std::vector<TrailPoint>& points, float now, float lifetime, float startWidth,
                 float endWidth, Vector3 camera, std::vector<RibbonVertex>& out) {
  const size_t n = points.size();
  if (n < 2 || lifetime <= 0) return;
  for (size_t k = 0; k < n; ++k) {
    const size_t i = n - 1 - k;  // newest first
    const TrailPoint& p = points[i];
    const Vector3 prev = points[i > 0 ? i - 1 : i].position;
    const Vector3 next = points[i + 1 < n ? i + 1 : i].position;
    const Vector3 tangent = (next - prev).normalized();
    const Vector3 toCamera = (camera - p.position).normalized();
    Vector3 side = Vector3::Cross(tangent, toCamera).normalized();
    // When the tangent is zero or points along the view line, the cross product gives no
    // direction, so a fixed axis stands in.
    if (side.sqrMagnitude() < 0.5f) side = {1, 0, 0};
    const float along = std::clamp((now - p.time) / lifetime, 0.0f, 1.0f);
    // With lifetime 2, a point aged 0.5 has along 0.25; widths 0.4 to 0 then give 0.3, or 0.15
    // each side.
    const float half = (startWidth + (endWidth - startWidth) * along) * 0.5f;
    const Vector3 a = p.position + side * half, b = p.position - side * half;
    out.push_back({a.x, a.y, a.z, along, 0});
    out.push_back({b.x, b.y, b.z, along, 1});
  }
}

}  // namespace prismroll::sdl
