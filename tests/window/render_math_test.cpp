/*
 * Projects the same world points by two routes, the renderer's perspective and view matrices and
 * the camera's own WorldToScreenPoint, and compares the pixels. One camera is posed afresh for
 * each case, and both routes read that pose.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/RenderMath.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"

using namespace prismroll::sdl;
using namespace engine;

// The drawn picture and the engine's screen conversion must agree to the pixel, or taps land
// beside what the player sees.
TEST(RenderMath, ProjectionMatchesTheCameraScreenConversion) {
  ResetEngine(1);
  struct Case {
    Vector3 position, euler;
    float fov;
    int width, height;
  };
  const Case cases[] = {
      {{0, 1.6f, -3.5f}, {12, 0, 0}, 62, 540, 960},
      {{2, 3, -5}, {30, -20, 5}, 45, 1080, 1920},
      {{-1, 0.5f, 10}, {0, 180, 0}, 90, 800, 600},
  };
  const Vector3 points[] = {{0, 0, 0}, {0.6f, 0.2f, 4}, {-0.6f, 0.2f, 12}, {1, -1, 20}};
  SceneManager::Register(0, "Cam", [](Scene& s) { s.CreateObject("cam")->AddComponent<Camera>(); });
  SceneManager::LoadNow(0);
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  for (const Case& c : cases) {
    Screen::width = c.width;
    Screen::height = c.height;
    cam->fieldOfView = c.fov;
    cam->transform()->localPosition = c.position;
    cam->transform()->localRotation = Quaternion::Euler(c.euler);
    const Mat4 vp = Mat4::Perspective(c.fov, cam->aspect(), cam->nearClipPlane, cam->farClipPlane) *
                    Mat4::View(c.position, cam->transform()->rotation());
    for (Vector3 p : points) {
      const Vector3 expected = cam->WorldToScreenPoint(p);
      const auto clip = vp.Apply(p);
      // clip[3] is the depth along the view axis, the same quantity as expected.z. The third
      // camera stands at z = 10 turned to face -z, so the point at z = 12 has depth -2 and ends
      // here, before the divisions below.
      if (expected.z <= cam->nearClipPlane) {
        EXPECT_LE(clip[3], cam->nearClipPlane);  // behind: never drawn
        continue;
      }
      EXPECT_NEAR(clip[3], expected.z, 1e-3f);
      // Dividing by clip[3] gives -1 to 1 across the picture; halving and adding 0.5 makes that 0
      // to 1, so a centred point lands on pixel 270 of 540.
      EXPECT_NEAR((clip[0] / clip[3] * 0.5f + 0.5f) * c.width, expected.x, 0.05f);
      EXPECT_NEAR((clip[1] / clip[3] * 0.5f + 0.5f) * c.height, expected.y, 0.05f);
      EXPECT_GT(clip[2] / clip[3], -1.0f);
      EXPECT_LT(clip[2] / clip[3], 1.0f);
    }
  }
  ResetEngine(1);
}
