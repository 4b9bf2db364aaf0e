/*
 * Turns key presses into pointer input: Space and P click the pause button, while the steering
 * keys pick a target lane that a simulated press and drag pulls the ball towards. A step takes
 * several Feed calls: one presses, later ones move the pointer, and the last lifts it once the
 * ball has arrived.
 */
#include "apps/window/KeyControls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Widgets.h"
#include "game/core/Game.h"
#include "game/core/SlideControl.h"
#include "game/core/Tags.h"
#include "game/gameplay/Coin.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

// Lanes lie at -0.6, 0 and 0.6. From x = 0.4 a step right rounds to lane 0.6, reaches 1.2 and is
// clamped back to 0.6.
float KeyControls::Step(float x, int direction) {
  const float lane = std::round(std::clamp(x, -kLane, kLane) / kLane) * kLane;
  return std::clamp(lane + static_cast<float>(direction) * kLane, -kLane, kLane);
}

bool KeyControls::Bind() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  const unsigned load = engine::SceneManager::loadCount();
  // The lookups run once per load; later calls in the same scene only test the references they
  // left.
  if (load != boundLoad_) {
    boundLoad_ = load;
    slide_.reset();
    ball_.reset();
    steering_ = pressed_ = false;
    if (!scene) return false;
    if (engine::GameObject* ball = scene->FindWithTag(tags::kPlayer)) ball_ = ball->transform();
    std::vector<SlideControl*> found;
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
      root->GetComponentsInChildren(found, true);
      if (!found.empty()) break;
    }
    if (!found.empty()) slide_ = found.front();
  }
  return slide_ && ball_;
}

void KeyControls::Release() {
  if (pressed_) Input::SetMouseButton(0, false);
  pressed_ = false;
}

void KeyControls::PressPause() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  engine::GameObject* go = scene ? scene->Find("PauseButton") : nullptr;
  if (!go || !go->activeInHierarchy()) return;
  if (auto* button = go->GetComponent<engine::Button>()) button->Click();
}

void KeyControls::Feed() {
  // The keys of the frame just played: one frame late, which no one notices.
  if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::P)) PressPause();
  // Pausing is handled above because it needs neither the ball nor the slide control.
  if (!Bind()) return;
  int step = 0;
  if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::A)) --step;
  if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::D)) ++step;
  const Vector3 ball = ball_->position();
  if (step != 0) {
    // A step under way counts from its target, so quick presses add up: two rights from -0.6 aim
    // at 0.6 even if the ball has barely moved.
    target_ = Step(steering_ ? target_ : ball.x, step);
    steering_ = true;
  }
  if (!steering_) return;
  // Drops the step for good; it does not resume after a pause.
  if (Game::isPaused || Coin::isDeath || !ball_->gameObject()->activeInHierarchy()) {
    Release();
    steering_ = false;
    return;
  }
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  if (std::fabs(target_ - ball.x) < 0.005f) {
    Release();
    steering_ = false;
    return;
  }
  const float w = static_cast<float>(engine::Screen::width);
  const float h = static_cast<float>(engine::Screen::height);
  if (!pressed_) {
    // A player holding the mouse steers with it; the keys wait.
    if (Input::GetMouseButton(0)) return;
    Input::SetPointerPosition({w * 0.5f, h * 0.3f});
    Input::SetMouseButton(0, true);
    pressed_ = true;
    return;
  }
  // Screen pixels per road unit at the ball's depth, divided by the slide factor.
  const float px =
      cam->WorldToScreenPoint(ball + Vector3{1, 0, 0}).x - cam->WorldToScreenPoint(ball).x;
  const float sensitivity = slide_->Sensitivity > 0 ? slide_->Sensitivity : 1.0f;
  if (std::fabs(px) < 1e-3f) return;
  const float maxStep = w * 0.06f;  // a quick finger, about a lane in three frames
  // With w = 540, px = 200 and sensitivity 2, a full lane asks for 60 pixels but gets 32.4; the
  // distance is measured anew each frame, so the rest follows.
  const float dx = std::clamp((target_ - ball.x) * px / sensitivity, -maxStep, maxStep);
  Vector2 p = Input::mousePosition();
  p.x += dx;
  if (p.x < 0 || p.x > w) {
    // steering_ stays set, so the next call presses at mid-width and the drag goes on.
    Release();  // lift and put the finger down again
    return;
  }
  Input::SetPointerPosition(p);
}
