#include "backends/sdl/Trails.h"

#include <gtest/gtest.h>

using namespace prismroll::sdl;
using engine::Vector3;

TEST(Trails, PointsFollowTheObjectAndAgeOut) {
  std::vector<TrailPoint> pts;
  // Moving 0.02 a frame: the newest point follows until the object is 0.05 from the last fixed one.
  for (int f = 0; f <= 10; ++f) UpdateTrail(pts, {0, 0, 0.02f * f}, f * 0.01f, 0.4f, true);
  ASSERT_GE(pts.size(), 3u);
  EXPECT_FLOAT_EQ(pts.back().position.z, 0.2f);
  for (size_t i = 1; i + 1 < pts.size(); ++i)
    EXPECT_GE(pts[i].position.z - pts[i - 1].position.z, 0.05f - 1e-5f);

  // Not emitting: nothing new, and everything older than the lifetime goes.
  UpdateTrail(pts, {0, 0, 5}, 0.35f, 0.4f, false);
  EXPECT_FLOAT_EQ(pts.back().position.z, 0.2f);
  UpdateTrail(pts, {0, 0, 5}, 0.2f + 0.4f + 0.01f, 0.4f, false);
  EXPECT_TRUE(pts.empty());

  // An object standing still keeps a single point, which draws nothing.
  for (int f = 0; f < 5; ++f) UpdateTrail(pts, {1, 1, 1}, 1 + f * 0.1f, 0.4f, true);
  EXPECT_EQ(pts.size(), 1u);
  std::vector<RibbonVertex> strip;
  BuildRibbon(pts, 1.4f, 0.4f, 0.3f, 0, {0, 5, -5}, strip);
  EXPECT_TRUE(strip.empty());
}

TEST(Trails, RibbonTapersFromTheObjectAndFacesTheCamera) {
  const std::vector<TrailPoint> pts = {{{0, 0, 0}, 0.0f}, {{0, 0, 1}, 0.2f}, {{0, 0, 2}, 0.4f}};
  const Vector3 camera{0, 10, 2};  // straight above the newest point
  std::vector<RibbonVertex> strip;
  BuildRibbon(pts, 0.4f, 0.4f, 0.3f, 0.1f, camera, strip);
  ASSERT_EQ(strip.size(), 6u);
  auto width = [&](size_t pair) {
    const RibbonVertex &a = strip[pair * 2], &b = strip[pair * 2 + 1];
    return Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
  };
  // Newest first, at full width; the oldest at the end width.
  EXPECT_NEAR(width(0).magnitude(), 0.3f, 1e-5f);
  EXPECT_NEAR(width(2).magnitude(), 0.1f, 1e-5f);
  EXPECT_FLOAT_EQ(strip[0].along, 0);
  EXPECT_FLOAT_EQ(strip[4].along, 1);
  // Seen from above, the strip spreads sideways (x), flat towards the viewer.
  EXPECT_NEAR(std::fabs(width(0).x), 0.3f, 1e-5f);
  EXPECT_NEAR(width(0).y, 0, 1e-5f);
}
