#include "apps/tools/LevelPlaythrough.h"

#include "backends/headless/HeadlessRuntime.h"
#include "content/autopilot/Autopilot.h"
#include "content/replay/SessionActions.h"
#include "content/scenes/Scenes.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "game/core/Game.h"
#include "game/core/activateDpanel.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/RunResult.h"
#include "game/gameplay/Score.h"
#include "game/meta/EndlessRun.h"
#include "game/meta/Keys.h"
#include "game/meta/LevelPanel.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/MapManager.h"
#include "game/meta/SceneIndex.h"
#include "game/meta/SkinController.h"

namespace {

using engine::SceneManager;

// A player at the death panel ends the level after a moment; on the map's result panel they
// look at the result for a while before going back.
constexpr double kThinkSeconds = 0.5;
constexpr double kResultSeconds = 4.0;

int ActiveScene() {
  const engine::Scene* s = SceneManager::GetActiveScene();
  return s ? s->buildIndex() : -1;
}

// What is wrong with a stored integer the menu reads, as " (the stored \"CurrentLevel\" is
// -3, not an integer from 1 to 100000)", or empty when it is one of `min`..`max` or absent.
std::string StoredProblem(std::string_view key, int min, int max) {
  for (const engine::StoreEntry& e : engine::Prefs::store().Entries()) {
    if (e.key != key) continue;
    const std::string expected =
        "an integer from " + std::to_string(min) + " to " + std::to_string(max);
    if (const auto* i = std::get_if<int32_t>(&e.value)) {
      if (*i >= min && *i <= max) return "";
      return " (the stored \"" + e.key + "\" is " + std::to_string(*i) + ", not " + expected + ")";
    }
    return " (the stored \"" + e.key + "\" is " +
           (std::holds_alternative<float>(e.value) ? "a float" : "a text") + ", not " + expected +
           ")";
  }
  return "";
}

// Why the map shows a level locked: the damaged store value behind it, when there is one.
std::string LockCause(int level) {
  std::string cause = StoredProblem(keys::RecivedStarsKey(level), 0, 7);
  return cause.empty() ? StoredProblem(keys::CurrentLevel, 1, 100000) : cause;
}

bool StepUntil(engine::HeadlessRuntime& runtime, double seconds, auto done) {
  const double until = engine::Time::timeAsDouble() + seconds;
  while (!done()) {
    if (engine::Time::timeAsDouble() > until) return false;
    runtime.Step();
  }
  return true;
}

MapManager* FindMap() {
  engine::Scene* s = SceneManager::GetActiveScene();
  engine::GameObject* go = s ? s->Find("MapManager") : nullptr;
  return go ? go->GetComponent<MapManager>() : nullptr;
}

engine::Button* PlayButtonOf(engine::Component& panel) {
  for (engine::Button* b : panel.gameObject()->GetComponentsInChildren<engine::Button>(true))
    if (b->gameObject()->name == "Play") return b;
  return nullptr;
}

// Plays the run scene until the level has a result, the ball died on the tutorial level (which
// has no partial result), or time ran out; then leaves for the map as the player would.
std::string PlayRun(engine::HeadlessRuntime& runtime, const PlaythroughOptions& options,
                    double& seconds, bool endless = false) {
  const double start = engine::Time::timeAsDouble();
  double deathAt = -1, panelAt = -1, resultAt = -1;
  bool ended = false;
  std::string result;
  for (;;) {
    runtime.Step();
    if (options.eachRunFrame) options.eachRunFrame();
    const double now = engine::Time::timeAsDouble();
    if (resultAt < 0 && MapManager::LastResultCode != 0) {
      resultAt = now;
      const int code = MapManager::LastResultCode;
      result = code == 4 || code == 7 ? run_result::kWon : run_result::kDied;
    }
    if (resultAt < 0 && endless && ended) {
      resultAt = now;  // the endless run's result is its score
      result = run_result::kDied;
    }
    if (resultAt >= 0) {
      if (now - resultAt >= kResultSeconds) break;
      continue;
    }
    // Dead, not winning: the third star's sequence also stops the ball.
    if (Coin::isDeath && !Score::StarReceived[2]) {
      if (deathAt < 0) deathAt = now;
      if (!endless && options.level == 1 && now - deathAt >= kThinkSeconds) {
        result = run_result::kDied;  // the tutorial level restarts itself and records nothing
        break;
      }
      const engine::GameObject* panel = activateDpanel::StaticDeathPanel.get();
      if (panel && panel->activeSelf() && !options.eachRunFrame) {
        if (panelAt < 0) panelAt = now;
        if (!ended && now - panelAt >= kThinkSeconds) {
          SessionActions::ActivateVictoryPanel();
          ended = true;
        }
      }
    } else {
      deathAt = panelAt = -1;
    }
    if (now - start > options.maxSeconds) {
      result = run_result::kUnfinishedPlay;
      break;
    }
  }
  seconds = (resultAt >= 0 ? resultAt : engine::Time::timeAsDouble()) - start;
  if (Game::game) SessionActions::BackToMenu();
  return result;
}

// A new launch of the game on the store and services the caller installed, steered by the
// autopilot when asked, up to the menu.
struct MenuLaunch {
  // Made first: the engine starts over before the runtime and the autopilot are made.
  struct Fresh {
    explicit Fresh(const PlaythroughOptions& o) {
      engine::ResetEngine(o.seed, engine::ResetKeeps::kServices);
      // Panel taps reach the widgets and the installed services report on the frames, as in
      // the window.
      engine::Services::RegisterFrameServices();
      RegisterScenes();
    }
  };

  explicit MenuLaunch(const PlaythroughOptions& o)
      : fresh(o), options(o), runtime(o.seed), pilot(o.skill, o.seed + 1) {
    if (options.autopilot) engine::FrameLoop::feedInput = [this] { pilot.Feed(); };
  }
  ~MenuLaunch() {
    engine::FrameLoop::feedInput = nullptr;
    SceneManager::Reset();
  }
  bool Boot(std::string& error) {
    if (options.beforeBoot && !options.beforeBoot()) {
      error = "the session could not be recorded";
      return false;
    }
    runtime.Boot(scenes::kBoot);
    if (!StepUntil(runtime, 5, [] { return ActiveScene() == scenes::kMenu; })) {
      error = "the menu did not open";
      return false;
    }
    return true;
  }

  Fresh fresh;
  const PlaythroughOptions& options;
  engine::HeadlessRuntime runtime;
  Autopilot pilot;
};

}  // namespace

bool PlayLevelThroughMap(const PlaythroughOptions& options, PlaythroughResult& out,
                         std::string& error) {
  MenuLaunch launch(options);
  engine::HeadlessRuntime& runtime = launch.runtime;
  if (!launch.Boot(error)) return false;
  MapManager* map = FindMap();
  const int count = map ? static_cast<int>(map->levelSettings.size()) - 1 : 0;
  if (options.level < 1 || options.level > count) {
    error = "level " + std::to_string(options.level) + " is not on the map (levels 1 to " +
            std::to_string(count) + ")";
    return false;
  }
  LevelSettings* level = map->levelSettings[static_cast<size_t>(options.level)].get();
  engine::GameObject* face = level ? level->LevelButton.get() : nullptr;
  engine::Button* button = face ? face->GetComponent<engine::Button>() : nullptr;
  LevelPanel* panel = level ? level->levelpanel.get() : nullptr;
  engine::Button* play = panel ? PlayButtonOf(*panel) : nullptr;
  if (!button || !play) {
    error = "the map has no button for level " + std::to_string(options.level);
    return false;
  }
  if (!face->activeInHierarchy()) {
    error = "level " + std::to_string(options.level) + " is locked: the frontier is level " +
            std::to_string(MapManager::CurrentLevel) + LockCause(options.level);
    return false;
  }

  // The player taps the level, takes bonuses into the run, then taps Play, within the menu's
  // first frames.
  SessionActions::Click(*button);
  for (size_t kind = 0; kind < 3; ++kind)
    for (int n = 0; n < options.takeBonuses[kind]; ++n)
      if (engine::Button* more = panel->MoreButton[kind].get(); more && more->interactable)
        SessionActions::Click(*more);
  SessionActions::Click(*play);
  MapManager::LastResultCode = 0;
  runtime.Step();
  if (ActiveScene() == scenes::kMenu) {
    error = "level " + std::to_string(options.level) + " did not start";
    return false;
  }

  out.level = options.level;
  out.result = PlayRun(runtime, options, out.seconds);
  StepUntil(runtime, 5, [] { return ActiveScene() == scenes::kMenu; });
  runtime.Step();
  out.stars = LevelSettings::StarsOf(MapManager::LastResultCode);
  if (out.result != run_result::kWon && out.result != run_result::kDied) out.stars = 0;
  out.starCode = engine::Prefs::GetInt(keys::RecivedStarsKey(options.level), 0);
  out.frontier = MapManager::CurrentLevel;
  return true;
}

bool PlayEndlessThroughMenu(const PlaythroughOptions& options, EndlessPlaythroughResult& out,
                            std::string& error) {
  MenuLaunch launch(options);
  engine::HeadlessRuntime& runtime = launch.runtime;
  if (!launch.Boot(error)) return false;
  runtime.Step();
  MapManager* map = FindMap();
  engine::GameObject* entryObject = map ? map->EndlessRun.get() : nullptr;
  engine::Button* entry = entryObject ? entryObject->GetComponent<engine::Button>() : nullptr;
  engine::Scene* menu = SceneManager::GetActiveScene();
  engine::GameObject* panelObject = menu ? menu->Find("EndlessPanel") : nullptr;
  EndlessRun* panel = panelObject ? panelObject->GetComponent<EndlessRun>() : nullptr;
  engine::Button* play = panel ? PlayButtonOf(*panel) : nullptr;
  if (!entry || !play) {
    error = "the menu has no endless-run entry";
    return false;
  }
  if (!entryObject->activeInHierarchy()) {
    error = "the endless run is locked until level 6: the frontier is level " +
            std::to_string(MapManager::CurrentLevel) + StoredProblem(keys::CurrentLevel, 1, 100000);
    return false;
  }
  // The player opens the endless panel and taps Play, as a recording notes every tap.
  SessionActions::Click(*entry);
  SessionActions::Click(*play);
  runtime.Step();
  if (ActiveScene() != scenes::kEndless) {
    error = "the endless run did not start";
    return false;
  }
  out.result = PlayRun(runtime, options, out.seconds, true);
  out.score = Score::CurrentScore;
  StepUntil(runtime, 5, [] { return ActiveScene() == scenes::kMenu; });
  runtime.Step();  // the menu's first frame grants the milestones the best score reached
  out.highScore = Score::HighScore;
  out.milestonesGranted = EndlessRun::GrantedThisMenu;
  out.skinsOwned = SkinController::TotalReceivedSkins;
  return true;
}
