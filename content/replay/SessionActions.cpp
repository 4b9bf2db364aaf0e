/*
 * Live actions are first noted as text with the active recorder, then carried out; Replay reads
 * such a text and does the same thing again. A button is identified by its position in the scene
 * tree plus its name, so a replayed click depends on the tree having the same shape at that
 * moment. The other actions are fixed words, and the word noted must stay equal to the one Replay
 * compares with.
 */
#include "content/replay/SessionActions.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/replay/SessionRecorder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Widgets.h"
#include "game/core/Game.h"
#include "game/gameplay/Score.h"

namespace {

using engine::GameObject;

// The trailing space belongs to the prefix: Replay cuts off exactly this length and must be left
// with a bare path.
constexpr std::string_view kClick = "click ";

// Does nothing when no recorder is active, so callers need not check.
void Note(std::string_view action) {
  if (auto* recorder = engine::SessionRecorder::active()) recorder->Action(action);
}

// An object's place: "a" (active scene) or "p" (persistent), the root's index, then each
// child's index, and the object's name to check against: "a/3/0/5 Play".
std::string PathOf(const GameObject& go) {
  // The walk goes upwards, so indices are gathered leaf first. For child 5 of child 0 of root 3
  // the list is 5, 0, 3, and the reversed loop below writes it as "/3/0/5".
  std::vector<int> steps;
  const engine::Transform* t = go.transform();
  while (const engine::Transform* parent = t->parent()) {
    const auto& siblings = parent->children();
    steps.push_back(
        static_cast<int>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    t = parent;
  }
  engine::Scene* scene = go.scene();
  const auto roots = scene->GetRootGameObjects();
  steps.push_back(
      static_cast<int>(std::find(roots.begin(), roots.end(), t->gameObject()) - roots.begin()));
  std::string path = scene == &engine::SceneManager::persistent() ? "p" : "a";
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) path += "/" + std::to_string(*it);
  return path + " " + go.name;
}

// The inverse of PathOf: walks down from the scene's roots, and gives null for malformed text, an
// index out of range or a name that differs.
GameObject* Resolve(std::string_view path) {
  // The first space ends the steps, which hold none themselves, so a name may contain spaces: "a/3
  // End level" gives the name "End level".
  const size_t space = path.find(' ');
  if (space == std::string_view::npos || path.size() < 2) return nullptr;
  const std::string_view name = path.substr(space + 1);
  std::string_view steps = path.substr(0, space);
  engine::Scene* scene = steps[0] == 'p' ? &engine::SceneManager::persistent()
                                         : engine::SceneManager::GetActiveScene();
  if (!scene || (steps[0] != 'p' && steps[0] != 'a')) return nullptr;
  steps.remove_prefix(1);
  GameObject* go = nullptr;
  while (!steps.empty()) {
    if (steps[0] != '/') return nullptr;
    steps.remove_prefix(1);
    int index = -1;
    const auto [end, ec] = std::from_chars(steps.data(), steps.data() + steps.size(), index);
    if (ec != std::errc() || index < 0) return nullptr;
    steps.remove_prefix(static_cast<size_t>(end - steps.data()));
    // The first index picks among the scene's roots, each later one among the children of the
    // object found so far.
    if (!go) {
      const auto roots = scene->GetRootGameObjects();
      if (static_cast<size_t>(index) >= roots.size()) return nullptr;
      go = roots[static_cast<size_t>(index)];
    } else {
      const engine::Transform* t = go->transform();
      if (index >= t->childCount()) return nullptr;
      go = t->GetChild(index)->gameObject();
    }
  }
  // The name guards against a tree that has changed: the indices may still lead to an object, but
  // not the recorded one. A path without steps leaves go null.
  return go && go->name == name ? go : nullptr;
}

}  // namespace

// The search includes inactive objects and returns the first match in root order.
Score* SessionActions::FindScore() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  if (!s) return nullptr;
  for (GameObject* root : s->GetRootGameObjects())
    if (Score* score = root->GetComponentInChildren<Score>(true)) return score;
  return nullptr;
}

void SessionActions::Click(engine::Button& button) {
  // The path is taken before the click, while the button still has its place; a click can change
  // the scene.
  Note(std::string(kClick) + PathOf(*button.gameObject()));
  button.Click();
}

void SessionActions::RewiveAd() {
  Note("RewiveAd");
  if (Game* g = Game::game.get()) g->RewiveAd();
}

void SessionActions::ActivateVictoryPanel() {
  Note("ActivateVictoryPanel");
  if (Score* score = FindScore()) score->ActivateVictoryPanel();
}

void SessionActions::BackToMenu() {
  Note("BackToMenu");
  if (Game* g = Game::game.get()) g->BackToMenu();
}

// Only a click can fail for want of a target. The three fixed words return true even when the Game
// or Score is null, since the live calls do nothing then either.
bool SessionActions::Replay(std::string_view action, std::string& error) {
  if (action.starts_with(kClick)) {
    GameObject* go = Resolve(action.substr(kClick.size()));
    auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!button) {
      error = "the recorded tap on '" + std::string(action.substr(kClick.size())) +
              "' finds no such button: the replay went its own way";
      return false;
    }
    button->Click();
  } else if (action == "RewiveAd") {
    RewiveAd();
  } else if (action == "ActivateVictoryPanel") {
    ActivateVictoryPanel();
  } else if (action == "BackToMenu") {
    BackToMenu();
  } else {
    error = "the recording asks for '" + std::string(action) + "', which this game does not know";
    return false;
  }
  return true;
}
