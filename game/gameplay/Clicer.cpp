/*
 * Drives one popup: StartMotion shows the text and starts the clip, Update moves the popup in the
 * world, LateUpdate puts the label where the camera sees it, and StopMotion hides both. The label
 * sits on the interface canvas, so the popup object and the label have to be switched on and off
 * together. The flag `move` is raised while a popup floats, and Update lets it rise only then.
 */
#include "game/gameplay/Clicer.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasLayout.h"
#include "game/core/Player.h"
#include "game/gameplay/ClicerParent.h"

void Clicer::Start() {
  // A popup started before its first frame keeps showing.
  if (!move) {
    gameObject()->SetActive(false);
    ShowLabel(false);
  }
  if (!anim) anim = GetComponent<engine::Animation>();
}

void Clicer::StartMotion(std::string_view text) {
  gameObject()->SetActive(true);
  transform()->localPosition = {};
  if (auto* t = label.get()) t->Set(text);
  ShowLabel(true);
  randomVector = {0, 0.5f};
  move = true;
  engine::Animation* a = anim ? anim.get() : GetComponent<engine::Animation>();
  if (a) {
    a->Stop();  // a popup reused while it still floats starts its clip over
    a->Play();
  }
}

void Clicer::StopMotion() {
  move = false;
  gameObject()->SetActive(false);
  ShowLabel(false);
}

void Clicer::Update() {
  engine::Transform* t = transform();
  // A ball at x 0.9 holds the popup at 0.4; without a ball the last x stays.
  if (engine::Transform* ball = Player::tf.get())
    pl.x = engine::Mathf::Clamp(ball->position().x, -kMaxX, kMaxX);
  const engine::Vector3 here = t->position();
  const engine::Transform* spawner = ClicerParent::tf.get();
  t->SetPosition({pl.x, here.y, spawner ? spawner->position().z : here.z});
  if (move) {
    const float dt = engine::Time::deltaTime();
    // Adds the rise on top of the height kept above: 0.5 a second, so 0.01 for a step of 0.02.
    t->Translate({randomVector.x * dt, randomVector.y * dt, 0}, engine::Space::Self);
  }
}

void Clicer::LateUpdate() {
  engine::Text* text = label.get();
  const engine::Camera* camera = engine::Camera::main();
  if (!text || !camera) return;
  auto* rect = text->GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
  const engine::Vector2 canvas = engine::CanvasViewport::Current().ToCanvas({screen.x, screen.y});
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->anchoredPosition = canvas;
}

void Clicer::ShowLabel(bool shown) {
  if (engine::Text* t = label.get()) t->gameObject()->SetActive(shown);
}
