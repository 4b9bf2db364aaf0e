/*
 * Resets the process in a fixed order: each engine system's own reset first, then the registered
 * hooks, held in one function-local list. Hooks run last, so they see engine state that has
 * already been put back.
 */
#include "engine/core/ResetHooks.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/media/Media.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Services.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderers.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// Built on first use: hooks are added while the program's statics are still being set up.
std::vector<ResetHook>& Hooks() {
  static std::vector<ResetHook> hooks;
  return hooks;
}
}  // namespace

bool AddResetHook(ResetHook hook) {
  std::vector<ResetHook>& hooks = Hooks();
  // Null is skipped but still returns true, so the result does not tell whether a hook was added.
  if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
  return true;
}

void RunResetHooks() {
  // A hook must not add another hook from here: growing the vector would invalidate this loop's
  // iterators.
  for (ResetHook hook : Hooks()) hook();
}

const std::vector<ResetHook>& ResetHooks() {
  return Hooks();
}

void ResetEngine(uint64_t seed, ResetKeeps keeps) {
  SceneManager::Reset();
  FrameLoop::Reset();
  Time::Reset();
  Input::Reset();
  Physics::Reset();
  Screen::Reset();
  RenderSettings::Reset();
  Random::InitState(seed);
  ParticleSystem::ResetSeed();
  AudioSource::onPlay = nullptr;
  Scene::ResetRoutineIds();
  UiEventSystem::Reset();
  // These two survive a reset with kServices, so hooks may then still find the earlier services
  // and stored progress.
  if (keeps == ResetKeeps::kNothing) {
    Services::Reset();
    Prefs::Install(nullptr);
  }
  RunResetHooks();
}

}  // namespace engine
