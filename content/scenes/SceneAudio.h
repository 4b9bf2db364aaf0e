#pragma once
// Every scene's sound: its clip list and its Audio with the sources. The clips are named for the
// window's synthesiser (no sound files ship with the game); the lengths are the clips' own.

namespace engine {
class AudioSource;
class Scene;
}  // namespace engine

class Audio;

struct SceneAudio {
  Audio* audio = nullptr;
  engine::AudioSource* buttons = nullptr;  // button clicks; the settings' sound-effect source
  engine::AudioSource* music = nullptr;
};

// The menu's audio has only the button and music sources; a run scene's has all six.
SceneAudio BuildSceneAudio(engine::Scene& scene, bool inMenu);

// Hands every effect a scene may play to the audio backend to make ahead of need; called once
// at start-up, before the window opens, so the sounds are made while the first frames draw.
void PreloadGameSounds();

// Every button of the scene clicks when tapped. Call once the scene's buttons are built.
void AddButtonClicks(engine::Scene& scene, Audio& audio);
