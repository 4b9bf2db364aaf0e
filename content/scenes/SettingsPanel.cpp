#include "content/scenes/SettingsPanel.h"

#include <functional>
#include <string>

#include "content/scenes/Palette.h"
#include "content/scenes/WidgetKit.h"
#include "engine/media/Media.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/presentation/ColorBlindMode.h"
#include "game/services/GlowController.h"
#include "game/services/Settings.h"

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Scene;
using engine::Slider;
using engine::Transform;
using namespace palette;

namespace {

// A tick for on, a cross for off.
constexpr const char* kOnPicture = "on";
constexpr const char* kOffPicture = "off";

// The object of a parent given as a transform (none for the scene's root).
GameObject* ObjectOf(Transform* parent) {
  return parent ? parent->gameObject() : nullptr;
}

Slider* SliderRow(WidgetKit& kit, GameObject* card, const char* title, float y, float maxValue,
                  float sceneValue) {
  kit.Label("Label", card, kTop, {0, y}, {760, 70}, title, 56, kLabel, false,
            engine::TextAnchor::MiddleLeft);
  GameObject* go = kit.Node(title, card, kTop, {0, y - 90}, {760, 64});
  // The slider draws its own track and knob; the clear image only takes the finger.
  WidgetKit::AddImage(go, "", Color::clear(), true);
  auto* slider = go->AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = maxValue;
  slider->SetValueWithoutNotify(sceneValue);
  return slider;
}

// A row's button: a dark pill taking the tap, with the on or off picture on it.
Image* ToggleRow(WidgetKit& kit, GameObject* card, const char* title, float y, Button*& button) {
  kit.Label("Label", card, kTop, {-130, y}, {500, 110}, title, 56, kLabel, false,
            engine::TextAnchor::MiddleLeft);
  GameObject* go = kit.Node(title, card, kTop, {270, y}, {220, 110});
  WidgetKit::AddImage(go, "button", kTrack, true);
  button = go->AddComponent<Button>();
  GameObject* mark = kit.Node("Picture", go, kCentre, {}, {80, 80});
  return WidgetKit::AddImage(mark, kOnPicture, kAccent, false);
}

// The button that opens the panel.
Button* OpenButton(WidgetKit& kit, GameObject* parent, engine::Vector2 anchor) {
  GameObject* open = kit.Node("SettingsButton", parent, anchor, {}, {200, 90});
  WidgetKit::AddImage(open, "button", kTrack, true);
  kit.Label("Label", open, kCentre, {}, {200, 90}, "Settings", 40)->color = kAccent;
  return open->AddComponent<Button>();
}

// The panel, hidden until opened: a backing that swallows taps so nothing behind the open panel
// is touched, and the titled card. Returns the card.
GameObject* SettingsCard(WidgetKit& kit, GameObject* panel) {
  WidgetKit::AddImage(panel, "", kDeepDim, true);
  GameObject* card = kit.Node("Card", panel, kCentre, {}, {900, 1640});
  WidgetKit::AddImage(card, "panel", kOpaqueCard, true);
  kit.Label("Label", card, kTop, {0, -100}, {800, 110}, "Settings", 84)->bold = true;
  return card;
}

// The card's rows, top down.
struct SettingsRows {
  Slider* sound = nullptr;
  Slider* music = nullptr;
  Slider* sensitivity = nullptr;
  Button* glowButton = nullptr;
  Button* vibrateButton = nullptr;
  Button* particleButton = nullptr;
  Button* symbolsButton = nullptr;
  Button* paletteButton = nullptr;
  Image* glow = nullptr;
  Image* vibrate = nullptr;
  Image* particles = nullptr;
  Image* symbols = nullptr;
  Image* palette = nullptr;
};

SettingsRows BuildRows(WidgetKit& kit, GameObject* card) {
  SettingsRows r;
  r.sound = SliderRow(kit, card, "Sound", -230, 1, kDefaultSoundVolume);
  r.music = SliderRow(kit, card, "Music", -420, 1, kDefaultMusicVolume);
  r.sensitivity =
      SliderRow(kit, card, "Steering sensitivity", -610, kMaxSensitivity, kDefaultSensitivity);
  r.glow = ToggleRow(kit, card, "Glow", -860, r.glowButton);
  r.vibrate = ToggleRow(kit, card, "Vibration", -990, r.vibrateButton);
  r.particles = ToggleRow(kit, card, "Particles", -1120, r.particleButton);
  r.symbols = ToggleRow(kit, card, "Colour symbols", -1250, r.symbolsButton);
  r.palette = ToggleRow(kit, card, "Safe colours", -1380, r.paletteButton);
  return r;
}

Button* CloseButton(WidgetKit& kit, GameObject* card) {
  GameObject* close = kit.Node("Close", card, kBottom, {0, 110}, {420, 120});
  WidgetKit::AddImage(close, "button", kAccent, true);
  kit.Label("Label", close, kCentre, {}, {420, 120}, "Done", 60)->color = kCard;
  return close->AddComponent<Button>();
}

// A call of one of the settings' own steps, for a listener.
std::function<void()> Call(const engine::Ref<Settings>& ref, void (Settings::*op)()) {
  return [ref, op] {
    if (Settings* st = ref.get()) (st->*op)();
  };
}

// The settings keep the sliders and the sound, glow, vibration and particle toggles; each
// change is saved at once.
Settings* AddSettings(GameObject* root, const SettingsRows& r, const SettingsPanelOptions& o) {
  Settings* settings = root->AddComponent<Settings>();
  settings->Sound = r.sound;
  settings->Music = r.music;
  settings->Sensitivity = r.sensitivity;
  settings->audios = {o.fx, o.music};
  settings->glowController = o.glow;
  settings->GlowButton = r.glow;
  settings->VibrateButton = r.vibrate;
  settings->ParticleButton = r.particles;
  settings->TrueImage = kOnPicture;
  settings->FalseImage = kOffPicture;
  return settings;
}

// The colour-blind help keeps the symbols and safe-colours toggles.
void AddColorBlindSettings(GameObject* root, const SettingsRows& r) {
  auto* colorBlind = root->AddComponent<ColorBlindSettings>();
  colorBlind->SymbolsButton = r.symbols;
  colorBlind->PaletteButton = r.palette;
  colorBlind->TrueImage = kOnPicture;
  colorBlind->FalseImage = kOffPicture;
  const engine::Ref<ColorBlindSettings> colorBlindRef = colorBlind;
  r.symbolsButton->AddListener([colorBlindRef] {
    if (ColorBlindSettings* c = colorBlindRef.get()) c->ChangeSymbols();
  });
  r.paletteButton->AddListener([colorBlindRef] {
    if (ColorBlindSettings* c = colorBlindRef.get()) c->ChangePalette();
  });
}

void ListenToRows(const engine::Ref<Settings>& ref, const SettingsRows& r) {
  r.sound->AddListener([f = Call(ref, &Settings::SaveSound)](float) { f(); });
  r.music->AddListener([f = Call(ref, &Settings::SaveMusic)](float) { f(); });
  r.sensitivity->AddListener([f = Call(ref, &Settings::SaveSensitivity)](float) { f(); });
  r.glowButton->AddListener(Call(ref, &Settings::ChangeGlow));
  r.vibrateButton->AddListener(Call(ref, &Settings::ChangeVibrate));
  r.particleButton->AddListener(Call(ref, &Settings::ChangeParticale));
}

// Opening shows the panel and closing hides it (unless its clip does), each with the scene's
// own step; in a run the glow goes off while it is open.
void ListenToOpenAndClose(const engine::Ref<Settings>& ref, const SettingsPanel& out,
                          const SettingsPanelOptions& o) {
  const engine::Ref<GameObject> panelRef = out.panel;
  out.openButton->AddListener([panelRef, onOpen = o.onOpen] {
    if (GameObject* p = panelRef.get()) p->SetActive(true);
    if (onOpen) onOpen();
  });
  if (o.glowFollowsPanel) out.openButton->AddListener(Call(ref, &Settings::GlowOff));
  out.closeButton->AddListener([panelRef, onClose = o.onClose, hides = o.closeHides] {
    if (GameObject* p = panelRef.get(); p && hides) p->SetActive(false);
    if (onClose) onClose();
  });
  if (o.glowFollowsPanel) out.closeButton->AddListener(Call(ref, &Settings::GlowOn));
}

}  // namespace

SettingsPanel BuildSettingsPanel(Scene& s, Transform* parent, const SettingsPanelOptions& o) {
  SettingsPanel out;
  // Always active, so the settings load with the scene even while the panel is closed.
  WidgetKit kit(s, kPanelStyle);
  GameObject* root = kit.Stretched("Settings", ObjectOf(parent));
  out.openButton =
      OpenButton(kit, o.buttonParent ? o.buttonParent->gameObject() : root, o.buttonAnchor);
  out.panel = kit.Stretched("SettingsPanel", root);
  GameObject* card = SettingsCard(kit, out.panel);
  const SettingsRows rows = BuildRows(kit, card);
  out.closeButton = CloseButton(kit, card);
  out.panel->SetActive(false);

  out.settings = AddSettings(root, rows, o);
  AddColorBlindSettings(root, rows);
  const engine::Ref<Settings> ref = out.settings;
  ListenToRows(ref, rows);
  ListenToOpenAndClose(ref, out, o);
  return out;
}
