/*
 * Builds a dialog whose answers come from one table, each row giving a button's look and the
 * RateGame method it calls. The RateGame component sits on the root, while the overlay below it is
 * the part that gets hidden. A tap runs the row's method first and then hides the overlay.
 */
#include "content/scenes/RatePrompt.h"

#include "content/scenes/Palette.h"
#include "content/scenes/WidgetKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Widgets.h"
#include "game/services/RateGame.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace palette;

RateGame* BuildRatePrompt(WidgetKit& ui, GameObject* dialogs) {
  GameObject* root = ui.Stretched("RateGame", dialogs);
  auto* rate = root->AddComponent<RateGame>();

  GameObject* overlay = ui.Backdrop("RateOverlay", root, kDialogDim)->gameObject();
  rate->RateOverlay = overlay;
  GameObject* card =
      ui.Picture("Card", overlay, kCentre, {0, 40}, {900, 980}, "rounded", kPanel)->gameObject();
  for (int i = 0; i < 5; ++i) {
    // Centres the row on the card: i = 0..4 gives x = -240, -120, 0, 120 and 240, which leaves 16
    // units between stars 104 wide.
    const float x = (static_cast<float>(i) - 2.0f) * 120.0f;
    ui.Picture("Star", card, kCentre, {x, 330}, {104, 104}, "star", kGold);
  }
  ui.TextLabel("Title", card, kCentre, {0, 190}, {840, 100}, "Enjoying Prismroll?", 68,
               Color::white(), true, engine::TextAnchor::MiddleCenter);
  ui.TextLabel("Text", card, kCentre, {0, 60}, {800, 140},
               "A rating in the store helps the game find new players.", 44, kSoft, false,
               engine::TextAnchor::MiddleCenter);

  // The listeners outlive this function, so they hold Refs and check them at each tap instead of
  // keeping raw pointers.
  const engine::Ref<RateGame> self = rate;
  const engine::Ref<GameObject> shown = overlay;
  struct Answer {
    const char* name;
    const char* caption;
    Color color;
    float y;
    bool primary;  // the bigger button
    void (RateGame::*call)();
  };
  static constexpr Answer kAnswers[] = {
      {"Rate", "Rate now", Color(0.2f, 0.78f, 0.35f), -110, true, &RateGame::Rate},
      {"Later", "Later", Color(0.27f, 0.45f, 0.95f), -260, false, &RateGame::RemindeLater},
      {"Never", "No, thanks", Color(0.36f, 0.38f, 0.5f), -390, false, &RateGame::DontRate},
  };
  for (const Answer& a : kAnswers) {
    const Vector2 size = a.primary ? Vector2{620, 130} : Vector2{520, 104};
    engine::Button* button = ui.Tappable(a.name, card, kCentre, {0, a.y}, size, "rounded", a.color);
    ui.TextLabel("Caption", button->gameObject(), kCentre, {}, size, a.caption,
                 a.primary ? 60.0f : 48.0f, Color::white(), true, engine::TextAnchor::MiddleCenter);
    button->AddListener([self, shown, call = a.call] {
      if (RateGame* r = self.get()) (r->*call)();
      // Checked apart from the RateGame, so the overlay closes even if that component is gone.
      if (GameObject* o = shown.get()) o->SetActive(false);
    });
  }
  // Only the overlay is switched off; RateOverlay keeps the handle for showing it later.
  overlay->SetActive(false);
  return rate;
}
