// prismroll in a web page: the game on the page's canvas, its progress in the browser's local
// storage. The page (index.html) shows a loading bar until the first frame and any problem
// that stops the game, and holds the progress's lock; its test reads the frame figures and the
// store through the two calls below.

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/window/KeyControls.h"
#include "backends/web/WebRuntime.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/StoreNotice.h"
#include "engine/core/JsonText.h"
#include "engine/core/Random.h"
#include "engine/platform/Services.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameIdentity.h"
#include "game/gameplay/Score.h"
#include "game/meta/Keys.h"
#include "game/meta/SceneIndex.h"

namespace {

// The page keeps running after main returns: the game lives as long as the page.
prismroll::web::WebRuntime runtime;
KeyControls keyControls;
std::string answer;
bool keepAsked = false;

}  // namespace

// clang-format off
EM_JS(double, prismroll_page_seed, (), {
  const s = new URLSearchParams(location.search).get("seed");
  const n = s === null || s === "" ? NaN : Number(s);
  return Number.isInteger(n) && n >= 0 && n < 1e9 ? n : Math.floor(Math.random() * 1e9);
});

// Asks the browser not to clear the site's storage when it runs short of room.
EM_JS(void, prismroll_keep_storage, (), {
  if (navigator.storage && navigator.storage.persist)
    navigator.storage.persist().then((kept) => { Module.storageKept = kept; }, () => {});
});
// clang-format on

extern "C" {

// The frames so far: how many, when the first was drawn and the time spent in them.
EMSCRIPTEN_KEEPALIVE const char* prismroll_figures() {
  const prismroll::web::FrameFigures& f = runtime.figures();
  answer = engine::JsonText(
      nlohmann::json{{"frames", f.frames},
                     {"first_frame_ms", f.firstFrameMs},
                     {"work_ms", f.workMs},
                     {"score", Score::CurrentScore},
                     {"contexts", f.contexts},
                     {"saving", engine::Prefs::store().keeping() == engine::StoreKeeping::kFile}});
  return answer.c_str();
}

// The progress store's keys and values.
EMSCRIPTEN_KEEPALIVE const char* prismroll_store() {
  nlohmann::json out = nlohmann::json::object();
  for (const engine::StoreEntry& e : engine::Prefs::store().Entries())
    std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
  answer = engine::JsonText(out);
  return answer.c_str();
}

// Where a shown button is, for a test's finger: "ROOT/NAME" is the first active button named
// NAME under the active scene's object ROOT that takes taps. Its centre in the drawing buffer's
// pixels from the top left ({"x", "y", "width", "height"} of the buffer), or {} when it is not
// shown.
EMSCRIPTEN_KEEPALIVE const char* prismroll_button(const char* path) {
  const std::string_view p(path);
  const size_t slash = p.find('/');
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  engine::GameObject* root =
      scene && slash != std::string_view::npos ? scene->Find(p.substr(0, slash)) : nullptr;
  nlohmann::json out = nlohmann::json::object();
  engine::UiNode node;
  for (engine::Button* b :
       root ? root->GetComponentsInChildren<engine::Button>() : std::vector<engine::Button*>{}) {
    if (b->gameObject()->name != p.substr(slash + 1) || !b->interactable ||
        !engine::PlaceWidget(*b->gameObject(), node))
      continue;
    const engine::Vector2 at = engine::CanvasViewport::Current().ToScreen(node.rect.center());
    out = {{"x", at.x},
           {"y", engine::Screen::height - at.y},
           {"width", engine::Screen::width},
           {"height", engine::Screen::height}};
    break;
  }
  answer = engine::JsonText(out);
  return answer.c_str();
}

}  // extern "C"

namespace {

// Once the player has progress worth keeping (a run started), the browser is asked to keep the
// site's storage through storage pressure: asked earlier, a browser may refuse a site it barely
// knows.
void KeepStorageOnceThereIsProgress() {
  if (keepAsked || engine::Prefs::store().keeping() != engine::StoreKeeping::kFile) return;
  if (engine::Prefs::store().GetInt(keys::SessionCount, 0) <= 0) return;
  keepAsked = true;
  prismroll_keep_storage();
}

}  // namespace

int main() {
  RegisterGameIdentity();
  try {
    // The page passes ?seed=N on to the game (tests); otherwise every visit differs.
    engine::Random::InitState(static_cast<uint64_t>(prismroll_page_seed()));
    // No data directory: the store is the browser's, and the analytics log has no file.
    engine::Services::InstallLocal({});
    RegisterScenes();
    std::string error;
    if (!runtime.Open("#canvas", true, &error)) {
      prismroll::web::WebRuntime::ShowError(error);
      return 1;
    }
    engine::SceneManager::LoadNow(scenes::kBoot);
    ShowStoreNotice();
    auto pump = engine::FrameLoop::feedInput;
    engine::FrameLoop::feedInput = [pump] {
      pump();
      keyControls.Feed();
      KeepStorageOnceThereIsProgress();
    };
    runtime.Run();
  } catch (const std::exception& e) {
    prismroll::web::WebRuntime::ShowError(e.what());
    return 1;
  }
  return 0;
}
