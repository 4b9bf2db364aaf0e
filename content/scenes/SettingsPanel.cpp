#include "content/scenes/SettingsPanel.h"

#include <string>

#include "content/scenes/PanelWidgets.h"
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

using namespace panel_widgets;

namespace {

// A tick for on, a cross for off.
constexpr const char* kOnPicture = "on";
constexpr const char* kOffPicture = "off";

Slider* SliderRow(Scene& s, Transform* card, const char* title, float y, float maxValue,
                  float sceneValue) {
  Label(s, card, title, {0.5f, 1}, {0, y}, {760, 70}, 56, engine::TextAnchor::MiddleLeft);
  GameObject* go = Widget(s, title, card, {0.5f, 1}, {0, y - 90}, {760, 64});
  // The slider draws its own track and knob; the clear image only takes the finger.
  AddImage(go, "", Color::clear(), true);
  auto* slider = go->AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = maxValue;
  slider->SetValueWithoutNotify(sceneValue);
  return slider;
}

// A row's button: a dark pill taking the tap, with the on or off picture on it.
Image* ToggleRow(Scene& s, Transform* card, const char* title, float y, Button*& button) {
  Label(s, card, title, {0.5f, 1}, {-130, y}, {500, 110}, 56, engine::TextAnchor::MiddleLeft);
  GameObject* go = Widget(s, title, card, {0.5f, 1}, {270, y}, {220, 110});
  AddImage(go, "button", kTrack, true);
  button = go->AddComponent<Button>();
  GameObject* mark = Widget(s, "Picture", go->transform(), {0.5f, 0.5f}, {}, {80, 80});
  return AddImage(mark, kOnPicture, kAccent, false);
}

}  // namespace

SettingsPanel BuildSettingsPanel(Scene& s, Transform* parent, const SettingsPanelOptions& o) {
  SettingsPanel out;
  // Always active, so the settings load with the scene even while the panel is closed.
  GameObject* root = Stretched(s, "Settings", parent);

  Transform* buttonParent = o.buttonParent ? o.buttonParent : root->transform();
  GameObject* open = Widget(s, "SettingsButton", buttonParent, o.buttonAnchor, {}, {200, 90});
  AddImage(open, "button", kTrack, true);
  Label(s, open->transform(), "Settings", {0.5f, 0.5f}, {}, {200, 90}, 40)->color = kAccent;
  out.openButton = open->AddComponent<Button>();

  // The backing swallows taps so nothing behind the open panel is touched.
  GameObject* panel = Stretched(s, "SettingsPanel", root->transform());
  AddImage(panel, "", kDeepDim, true);
  GameObject* cardObject = Widget(s, "Card", panel->transform(), {0.5f, 0.5f}, {}, {900, 1640});
  AddImage(cardObject, "panel", kOpaqueCard, true);
  Transform* card = cardObject->transform();
  Label(s, card, "Settings", {0.5f, 1}, {0, -100}, {800, 110}, 84, engine::TextAnchor::MiddleCenter)
      ->bold = true;

  Slider* sound = SliderRow(s, card, "Sound", -230, 1, kDefaultSoundVolume);
  Slider* music = SliderRow(s, card, "Music", -420, 1, kDefaultMusicVolume);
  Slider* sensitivity =
      SliderRow(s, card, "Steering sensitivity", -610, kMaxSensitivity, kDefaultSensitivity);

  Button *glowButton = nullptr, *vibrateButton = nullptr, *particleButton = nullptr;
  Image* glow = ToggleRow(s, card, "Glow", -860, glowButton);
  Image* vibrate = ToggleRow(s, card, "Vibration", -990, vibrateButton);
  Image* particles = ToggleRow(s, card, "Particles", -1120, particleButton);
  Button *symbolsButton = nullptr, *paletteButton = nullptr;
  Image* symbols = ToggleRow(s, card, "Colour symbols", -1250, symbolsButton);
  Image* palette = ToggleRow(s, card, "Safe colours", -1380, paletteButton);

  GameObject* close = Widget(s, "Close", card, {0.5f, 0}, {0, 110}, {420, 120});
  AddImage(close, "button", kAccent, true);
  Label(s, close->transform(), "Done", {0.5f, 0.5f}, {}, {420, 120}, 60,
        engine::TextAnchor::MiddleCenter)
      ->color = kCard;
  out.closeButton = close->AddComponent<Button>();
  panel->SetActive(false);

  Settings* settings = root->AddComponent<Settings>();
  settings->Sound = sound;
  settings->Music = music;
  settings->Sensitivity = sensitivity;
  settings->audios = {o.fx, o.music};
  settings->glowController = o.glow;
  settings->GlowButton = glow;
  settings->VibrateButton = vibrate;
  settings->ParticleButton = particles;
  settings->TrueImage = kOnPicture;
  settings->FalseImage = kOffPicture;

  auto* colorBlind = root->AddComponent<ColorBlindSettings>();
  colorBlind->SymbolsButton = symbols;
  colorBlind->PaletteButton = palette;
  colorBlind->TrueImage = kOnPicture;
  colorBlind->FalseImage = kOffPicture;
  const engine::Ref<ColorBlindSettings> colorBlindRef = colorBlind;
  symbolsButton->AddListener([colorBlindRef] {
    if (ColorBlindSettings* c = colorBlindRef.get()) c->ChangeSymbols();
  });
  paletteButton->AddListener([colorBlindRef] {
    if (ColorBlindSettings* c = colorBlindRef.get()) c->ChangePalette();
  });

  const engine::Ref<Settings> ref = settings;
  auto call = [ref](void (Settings::*op)()) {
    return [ref, op] {
      if (Settings* st = ref.get()) (st->*op)();
    };
  };
  sound->AddListener([f = call(&Settings::SaveSound)](float) { f(); });
  music->AddListener([f = call(&Settings::SaveMusic)](float) { f(); });
  sensitivity->AddListener([f = call(&Settings::SaveSensitivity)](float) { f(); });
  glowButton->AddListener(call(&Settings::ChangeGlow));
  vibrateButton->AddListener(call(&Settings::ChangeVibrate));
  particleButton->AddListener(call(&Settings::ChangeParticale));

  const engine::Ref<GameObject> panelRef = panel;
  out.openButton->AddListener([panelRef, onOpen = o.onOpen] {
    if (GameObject* p = panelRef.get()) p->SetActive(true);
    if (onOpen) onOpen();
  });
  if (o.glowFollowsPanel) out.openButton->AddListener(call(&Settings::GlowOff));
  out.closeButton->AddListener([panelRef, onClose = o.onClose, hides = o.closeHides] {
    if (GameObject* p = panelRef.get(); p && hides) p->SetActive(false);
    if (onClose) onClose();
  });
  if (o.glowFollowsPanel) out.closeButton->AddListener(call(&Settings::GlowOn));

  out.settings = settings;
  out.panel = panel;
  return out;
}
