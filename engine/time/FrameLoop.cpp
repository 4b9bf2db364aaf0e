#include "engine/time/FrameLoop.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/media/Media.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

Ref<Collider> pressedCollider;
bool pointerOnUi = false;

template <class Fn>
void SendToObject(GameObject* go, Fn&& fn) {
  const auto& comps = go->components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (!comps[i]->isDestroyed()) fn(*comps[i]);
}

// The persistent scene first (services), then the active scene.
template <class Fn>
void EachScene(Fn&& fn) {
  fn(SceneManager::persistent());
  if (Scene* s = SceneManager::GetActiveScene()) fn(*s);
}

}  // namespace

// The frame, in order:
//   1. time advances
//   2. input is fed and latched; a pointer press goes to the UI first, else to the first
//      collider under it (press, then drag every later frame while held, then release)
//   3. frame services tick (service reports, audio and video clocks)
//   4. physics: bodies move, trigger-enter events for new overlaps
//   5. first-frame hooks (Start) of components that have not had one
//   6. per-frame hooks (Update)
//   7. timed routines whose waits are over resume
//   8. late per-frame hooks (LateUpdate)
//   9. deferred destruction
//  10. a requested scene load
//  11. drawing
void FrameLoop::Frame(double realSeconds) {
  if (watcher) realSeconds = watcher->FrameStarting(realSeconds);
  Time::Advance(realSeconds);

  if (feedInput) feedInput();
  if (watcher) watcher->InputFed();
  Input::BeginFrame();
  RoutePointer();

  for (size_t i = 0; i < services_.size(); ++i) services_[i]->Tick(Time::unscaledDeltaTime());

  if (Scene* s = SceneManager::GetActiveScene()) Physics::Step(*s, Time::deltaTime());

  EachScene([](Scene& s) { s.RunStarts(); });
  EachScene([](Scene& s) { s.RunUpdates(); });
  EachScene([](Scene& s) { s.ResumeRoutines(); });
  EachScene([](Scene& s) { s.RunLateUpdates(); });
  EachScene([](Scene& s) { s.FlushDestroys(); });

  SceneManager::ApplyPendingLoad();

  if (draw) draw();
}

void FrameLoop::RoutePointer() {
  const Vector2 p = Input::mousePosition();
  if (const Vector2 wheel = Input::mouseScrollDelta();
      Input::router && (wheel.x != 0 || wheel.y != 0))
    Input::router->PointerScroll(p, wheel);
  if (Input::GetMouseButtonDown(0)) {
    pressedCollider.reset();
    pointerOnUi = Input::router && Input::router->PointerDown(p);
    if (!pointerOnUi) {
      Scene* scene = SceneManager::GetActiveScene();
      Camera* cam = Camera::main();
      RaycastHit hit;
      if (scene && cam && Physics::Raycast(*scene, cam->ScreenPointToRay(p), hit)) {
        pressedCollider = hit.collider;
        SendToObject(hit.collider->gameObject(), [](Component& c) { c.OnMouseDown(); });
      }
    }
  } else if (Input::GetMouseButton(0)) {
    if (pointerOnUi) {
      if (Input::router) Input::router->PointerDrag(p);
    } else if (Collider* c = pressedCollider.get()) {
      SendToObject(c->gameObject(), [](Component& comp) { comp.OnMouseDrag(); });
    }
  }
  if (Input::GetMouseButtonUp(0)) {
    if (pointerOnUi) {
      if (Input::router) Input::router->PointerUp(p);
    } else if (Collider* c = pressedCollider.get()) {
      SendToObject(c->gameObject(), [](Component& comp) { comp.OnMouseUp(); });
    }
    pointerOnUi = false;
    pressedCollider.reset();
  }
}

void FrameLoop::AddService(FrameService* service) {
  if (std::find(services_.begin(), services_.end(), service) == services_.end())
    services_.push_back(service);
}

void FrameLoop::RemoveService(FrameService* service) {
  std::erase(services_, service);
}

void FrameLoop::ApplicationPause(bool paused) {
  if (watcher) watcher->ApplicationPausing(paused);
  EachScene([paused](Scene& s) {
    s.ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
  });
}

void FrameLoop::ApplicationQuit() {
  if (watcher) watcher->ApplicationQuitting();
  EachScene([](Scene& s) { s.ForEachComponent([](Component& c) { c.OnApplicationQuit(); }); });
}

void FrameLoop::Reset() {
  feedInput = nullptr;
  draw = nullptr;
  watcher = nullptr;
  services_.clear();
  pressedCollider.reset();
  pointerOnUi = false;
}

}  // namespace engine
