/*
 * Builds the sound side of a scene from one set of clips that is created once and shared by the
 * whole program. BuildSceneAudio copies those clip lists into the scene's AudioList, then makes
 * the Audio component and hangs its sources under it as child objects. PreloadGameSounds passes
 * clips from the same set to the engine, so preloading and playing work on the same clip objects.
 * AddButtonClicks comes last, because it reaches only the buttons that exist when it runs.
 */
#include "content/scenes/SceneAudio.h"

#include <string>
#include <vector>

#include "engine/media/Media.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/services/Audio.h"
#include "game/services/AudioList.h"

using engine::AudioClipPtr;
using engine::MakeAudioClip;

namespace {

struct Clips {
  std::vector<AudioClipPtr> effects, music, buttons, collect, currency;
};

// A numbered series: name0, name1, ...; the synthesiser pitches each a step above the last.
std::vector<AudioClipPtr> Series(const char* name, int count, float seconds) {
  std::vector<AudioClipPtr> out;
  for (int i = 0; i < count; ++i) out.push_back(MakeAudioClip(name + std::to_string(i), seconds));
  return out;
}

// The static local is filled on the first call, whichever function makes it, and later calls
// return the same set. Callers may therefore keep the reference.
const Clips& GameClips() {
  static const Clips clips = [] {
    Clips c;
    // In effect-index order; 2 and 3 are spare.
    c.effects = {MakeAudioClip("Collect", 0.3f),     MakeAudioClip("Death", 0.9f),
                 MakeAudioClip("Miss", 0.18f),       MakeAudioClip("Blip", 0.18f),
                 MakeAudioClip("CountUp", 1.6f),     MakeAudioClip("Star0", 1.3f),
                 MakeAudioClip("Star1", 1.3f),       MakeAudioClip("Star2", 1.3f),
                 MakeAudioClip("StarBurst", 1.4f),   MakeAudioClip("BonusActivate", 0.7f),
                 MakeAudioClip("BonusGrab0", 0.35f), MakeAudioClip("BonusGrab1", 0.35f),
                 MakeAudioClip("Crown", 1.3f),       MakeAudioClip("Switch0", 0.4f),
                 MakeAudioClip("Switch1", 0.4f),     MakeAudioClip("RewardBox", 1.0f)};
    c.music = {MakeAudioClip("Music0", Audio::kTrack0Seconds),
               MakeAudioClip("Music1", Audio::kTrack1Seconds),
               MakeAudioClip("Music2", Audio::kTrack2Seconds)};
    // Gives Click0, Click1 and Click2. The collect series likewise runs from Collect0 to Collect2,
    // names distinct from the plain Collect effect above.
    c.buttons = Series("Click", 3, 0.08f);
    c.collect = Series("Collect", 3, 0.3f);
    c.currency = Series("Coin", 7, 0.4f);
    return c;
  }();
  return clips;
}

// The parent must already belong to a scene, since its scene pointer is dereferenced unchecked.
engine::AudioSource* Source(engine::GameObject& parent, const char* name) {
  engine::Scene& scene = *parent.scene();
  return scene.CreateObject(name, parent.transform())->AddComponent<engine::AudioSource>();
}

}  // namespace

SceneAudio BuildSceneAudio(engine::Scene& scene, bool inMenu) {
  const Clips& clips = GameClips();
  auto* list = scene.CreateObject("AudioList")->AddComponent<AudioList>();
  list->FXaudioclip = clips.effects;
  list->Musicaudioclip = clips.music;
  list->ButtonSampler = clips.buttons;
  list->CollectSampler = clips.collect;
  list->CurrencySampler = clips.currency;

  engine::GameObject* go = scene.CreateObject("Audio");
  auto* audio = go->AddComponent<Audio>();
  audio->InMenu = inMenu;
  // The values follow the field order of SceneAudio: audio, buttons, music. Swapping the two
  // sources would still compile, but would loop the clicks.
  SceneAudio out{audio, Source(*go, "ButtonSounds"), Source(*go, "MusicSource")};
  // The music loops, so a track without a change of track plays on for the whole scene.
  out.music->loop = true;
  audio->AudioButtons = out.buttons;
  audio->AudioMusic = out.music;
  if (!inMenu) {
    audio->AudioFx = Source(*go, "StarSounds");
    audio->AudioSurce1 = Source(*go, "PickupSounds");
    audio->AudioCurrency = Source(*go, "CurrencySounds");
    audio->AudioSourceSwitch = Source(*go, "SwitchSounds");
  }
  return out;
}

void PreloadGameSounds() {
  const Clips& clips = GameClips();
  // The music is left out of this list. Looping over addresses avoids copying the vectors.
  for (const auto* list : {&clips.effects, &clips.buttons, &clips.collect, &clips.currency})
    engine::PreloadAudioClips(*list);
}

// Each call adds a further listener, so a second call on the same scene would make one tap call
// ButtonsSound twice.
void AddButtonClicks(engine::Scene& scene, Audio& audio) {
  const engine::Ref<Audio> ref = &audio;
  for (engine::GameObject* root : scene.GetRootGameObjects())
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true))
      button->AddListener([ref] {
        if (Audio* a = ref.get()) a->ButtonsSound();
      });
}
