// prismroll-sim menu: the rating prompt's three answers, pressed on its overlay, and whether the
// prompt was shown when the map opened.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "apps/tools/MenuActions.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/meta/Keys.h"
#include "game/services/RateGame.h"

namespace {

// Kept from the opening, since an answer may close the prompt before the report is made.
bool shownOnOpening = false;

engine::GameObject* Overlay() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->Find("RateOverlay") : nullptr;
}

// Presses a button only while the overlay is shown, then lets the menu settle so the next action
// meets the finished result. The two refusals differ in their message: no prompt, or no such
// button.
bool Press(MenuDriver& menu, std::string_view button, std::string& error) {
  engine::GameObject* overlay = Overlay();
  if (!overlay || !overlay->activeInHierarchy()) {
    error = "the rating prompt is not shown";
    return false;
  }
  for (engine::Button* b : overlay->GetComponentsInChildren<engine::Button>(true))
    if (b->gameObject()->name == button) {
      b->Click();
      menu.Settle();
      return true;
    }
  error = "the rating prompt has no button " + std::string(button);
  return false;
}

// Overwrites the value at each opening, so a later visit in the same process does not inherit the
// earlier one's.
void Opened() {
  const engine::GameObject* overlay = Overlay();
  shownOnOpening = overlay && overlay->activeInHierarchy();
}

void Report(nlohmann::ordered_json& out) {
  out["rating_shown"] = shownOnOpening;
  out["session_count"] = engine::Prefs::GetInt(keys::SessionCount, 0);
  out["allready_rated"] = engine::Prefs::GetInt(keys::AllreadyRated, 0);
  out["asq_after_value"] = engine::Prefs::GetInt(keys::AsqAfterValue, 0);
  // Only the recording opener keeps a list. With another one installed the cast gives null and the
  // field is an empty list.
  auto* opener = dynamic_cast<engine::RecordingUrlOpener*>(&engine::Services::urlOpener());
  out["opened_urls"] = opener ? opener->opened : std::vector<std::string>{};
}

// MenuAction holds a plain function pointer, which cannot carry the button's name, so the name is
// a template argument.
template <const char* kButton>
bool Answer(MenuDriver& menu, std::string_view, std::string& error) {
  return Press(menu, kButton, error);
}
// Named arrays, because a string literal cannot be a template argument. The texts must equal the
// names of the button objects.
constexpr char kRate[] = "Rate";
constexpr char kLater[] = "Later";
constexpr char kNever[] = "Never";

// The && chain stops at the first registration that returns false, leaving the rest out.
const bool registered =
    RegisterMenuAction(
        {"rate", "", "rating prompt: rate now (opens the store page)", &Answer<kRate>}) &&
    RegisterMenuAction(
        {"rate-later", "", "rating prompt: ask again after ten more runs", &Answer<kLater>}) &&
    RegisterMenuAction({"rate-never", "", "rating prompt: never ask again", &Answer<kNever>}) &&
    RegisterMenuReport({&Opened, &Report});

}  // namespace
