#pragma once
// A clean engine for every test, and a scene built from a lambda.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/CanvasLayout.h"

// Resets the whole engine, the game's statics included, when a fixture is made: before the
// fixture's members install their services, so those stay installed for the test.
struct FreshEngine {
  FreshEngine() { engine::ResetEngine(1); }
};

class EngineTest : public ::testing::Test, private FreshEngine {
 protected:
  void SetUp() override {}
  void TearDown() override { engine::ResetEngine(1); }

  // Registers a scene under an index and loads it now.
  engine::Scene& Boot(std::function<void(engine::Scene&)> builder, int index = 0) {
    engine::SceneManager::Register(index, "Test" + std::to_string(index), std::move(builder));
    runtime.Boot(index);
    return *runtime.scene();
  }

  engine::HeadlessRuntime runtime{1};
  std::vector<std::string> log;  // outlives the scene, which unloads in TearDown
};

// Appends every hook it hears to a shared log as "name:Hook".
struct Recorder : engine::Component {
  std::vector<std::string>* log = nullptr;
  std::string id;
  Recorder(std::vector<std::string>* l, std::string name) : log(l), id(std::move(name)) {}
  void Note(const char* hook) { log->push_back(id + ":" + hook); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// A finger taps the middle of a widget where it is drawn: press in one frame, release in the
// next. False when the widget is not shown.
inline bool TapWidget(engine::HeadlessRuntime& runtime, const engine::GameObject& widget) {
  engine::UiNode node;
  if (!engine::PlaceWidget(widget, node)) return false;
  engine::Input::SetPointerPosition(engine::CanvasViewport::Current().ToScreen(node.rect.center()));
  engine::Input::SetMouseButton(0, true);
  runtime.Step();
  engine::Input::SetMouseButton(0, false);
  runtime.Step();
  return true;
}
