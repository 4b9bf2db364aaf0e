/*
 * Leads the player through the tutorial by stopping the ride, showing a panel and letting a tap
 * release it. CurrentTutorial links the coroutines to OnMouseDown: -1 before the first stop, 0 at
 * the first panel, 1 riding, 2 at the switcher panel, 3 riding again, 4 at the panel GamePurpose
 * opens; taps count only in 0, 2 and 4. Alongside, while MapManager::FirstLaunch is 0, a probe
 * measures the frame rate and steps the graphics down in up to three stages, storing each choice.
 */
#include "game/services/Tutorial.h"

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/core/PlayerRotation.h"
#include "game/core/Tags.h"
#include "game/gameplay/Score.h"
#include "game/gameplay/Swithc.h"
#include "game/meta/Keys.h"
#include "game/meta/MapManager.h"
#include "game/services/Analytics.h"
#include "game/services/GlowController.h"
#include "game/services/Settings.h"

using engine::Prefs;
using engine::Routine;
using engine::Time;
using engine::Wait;

namespace {

// Average frames per second below which a probe stage steps down. A steady 25 gets the cheaper
// glow and then the cheaper video (25 < 30 twice), but keeps its glow, as 25 is not below 20.
constexpr int kGlowThreshold = 30;
constexpr int kVideoThreshold = 30;
constexpr int kGlowOffThreshold = 20;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

}  // namespace

void Tutorial::Awake() {
  CurrentTutorial = -1;
}

void Tutorial::Start() {
  if (MapManager::FirstLaunch == 0) StartCoroutine(FPSCheck());
  StartCoroutine(Delay());
  SetRolling(false);
  Show(Panel, true);
  if (MapManager::FirstLaunch == 0) StartCoroutine(FPSCheck1());
}

// Taps are ignored until the state becomes 0 here, so the ride cannot be released before it has
// been stopped.
Routine Tutorial::Delay() {
  co_await Wait(0.2);
  Game::isPaused = true;
  Moving::ridespeed = 0;
  if (auto* v = Video.get()) v->Pause();
  CurrentTutorial = 0;
}

void Tutorial::OnMouseDown() {
  switch (CurrentTutorial) {
    case 0:
      Show(Panel, false);
      Show(moving, false);
      Game::isPaused = false;
      SetRolling(true);
      Moving::ridespeed = kTutorialSpeed;
      if (auto* v = Video.get()) {
        // Tied to the ride speed so that the video keeps pace with it; the speed has to be set
        // first.
        v->playbackSpeed = Moving::ridespeed * Score::VideoSpeed;
        v->Play();
      }
      Show(Particles, true);
      StartCoroutine(MainTutorial());
      CurrentTutorial = 1;
      break;
    // This stop froze time and left the ride speed alone, so unlike case 0 there is no speed to
    // restore.
    case 2:
      Show(Panel, false);
      SetRolling(true);
      if (auto* v = Video.get()) v->Play();
      Time::timeScale = 1;
      CurrentTutorial = 3;
      Game::isPaused = false;
      break;
    case 4:
      if (auto* v = Video.get()) v->Play();
      gameObject()->SetActive(false);
      Time::timeScale = 1;
      Game::isPaused = false;
      Show(ScoreDimmingPanel, false);
      break;
    default:  // the ball is rolling, or the first panel is not up yet
      break;
  }
}

Routine Tutorial::MainTutorial() {
  co_await Wait(10.5);
  // Looks once a frame for a switcher within range. The time limit brings the panel up even if
  // none comes; frozen frames add nothing to it.
  for (float waited = 0; !SwitcherAhead() && waited < kSwitcherWaitSeconds;
       waited += Time::deltaTime())
    co_await engine::NextFrame();
  SetRolling(false);
  if (auto* v = Video.get()) v->Pause();
  Show(Main, true);
  Show(Panel, true);
  CurrentTutorial = 2;
  Game::isPaused = true;
  Time::timeScale = 0;
}

// Compares positions along z, so a switcher the ball has passed gives a negative distance. Without
// a ball the answer is false, and the caller waits out its limit.
bool Tutorial::SwitcherAhead() const {
  const engine::GameObject* ball = gameObject()->scene()->FindWithTag(tags::kPlayer);
  if (!ball) return false;
  const float at = ball->transform()->position().z;
  bool found = false;
  std::vector<Swithc*> switchers;
  gameObject()->scene()->ForEachRoot([&](engine::GameObject* root) {
    if (found) return;
    switchers.clear();
    root->GetComponentsInChildren(switchers);
    for (const Swithc* s : switchers) {
      const float ahead = s->transform()->position().z - at;
      found = found || (ahead >= kSwitcherAheadMin && ahead <= kSwitcherAheadMax);
    }
  });
  return found;
}

void Tutorial::GamePurpose() {
  Show(Purpose, true);
  Show(ScoreDimmingPanel, true);
  Game::isPaused = true;
  CurrentTutorial = 4;
  Time::timeScale = 0;
}

Routine Tutorial::FPSCheck() {
  while (MapManager::FirstLaunch == 0) {
    co_await Wait(0.1);
    const float dt = Time::deltaTime();
    if (dt <= 0) continue;  // a frozen frame has no rate
    tik += 1;
    FPS += 1 / dt;
    // The whole part of the sum is divided as integers, rounding down: frames of 0.02 and 0.04
    // seconds give 50 + 25 = 75, and 75 / 2 = 37.
    AveregeFps = static_cast<int>(FPS) / tik;
  }
}

Routine Tutorial::FPSCheck1() {
  co_await Wait(0.5);
  if (AveregeFps < kGlowThreshold) {
    if (auto* g = glowController.get()) g->LowQualityGlowEffect();
    GlowController::LowQualityGlow = 1;
    Prefs::SetInt(keys::LowQualityGlow, 1);
    // Starting the sums afresh makes the next stage judge only frames drawn with the cheaper glow.
    tik = 0;
    FPS = 0;
    StartCoroutine(FPSCheck2());
    Analytics::NotEnoughFPSForHQGlow(static_cast<float>(AveregeFps));
  } else {
    EndProbe();
  }
}

Routine Tutorial::FPSCheck2() {
  co_await Wait(0.5);
  if (AveregeFps < kVideoThreshold) {
    Game::LowQualityVideo = 1;
    Prefs::SetInt(keys::LowQualityVideo, 1);
    if (auto* v = Video.get()) {
      v->Stop();
      const Game* g = game.get();
      // A ClipValue outside the list keeps the current clip.
      if (g != nullptr && Game::ClipValue >= 0 &&
          static_cast<size_t>(Game::ClipValue) < g->LowQualityClip.size())
        v->clip = g->LowQualityClip[static_cast<size_t>(Game::ClipValue)];
      v->Play();
    }
    tik = 0;
    FPS = 0;
    StartCoroutine(FPSCheck3());
    Analytics::NotEnoughFPSForVideo(static_cast<float>(AveregeFps));
  } else {
    EndProbe();
  }
}

Routine Tutorial::FPSCheck3() {
  co_await Wait(1);
  if (AveregeFps < kGlowOffThreshold) {
    if (auto* g = glowController.get()) g->DisableGlow();
    Settings::GlowToggle = 0;
    Prefs::SetInt(keys::GlowToggle, 0);
    Analytics::NotEnoughFPSForGlow(static_cast<float>(AveregeFps));
  }
  EndProbe();
}

// Ends FPSCheck's loop as well, since that runs only while FirstLaunch is 0. It is reached when a
// stage is fast enough or after the last one.
void Tutorial::EndProbe() {
  MapManager::FirstLaunch = 1;
  Prefs::SetInt(keys::FirstLaunch, 1);
}

void Tutorial::SetRolling(bool rolling) {
  if (auto* r = rot.get()) r->SetEnabled(rolling);
}
