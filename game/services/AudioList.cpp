/*
 * Awake replaces the shared lists with this scene's own, so an index used by Audio or another
 * script refers to the current scene's clips.
 */
#include "game/services/AudioList.h"

#include "engine/time/FrameLoop.h"

namespace {

void ResetAudioList() {
  AudioList::StaticFXaudioclip.clear();
  AudioList::StaticMusicaudioclip.clear();
  AudioList::StaticButtonSampler.clear();
  AudioList::StaticCollectSampler.clear();
  AudioList::StaticCurrencySampler.clear();
}
const bool resetRegistered = engine::AddResetHook(&ResetAudioList);

}  // namespace

void AudioList::Awake() {
  StaticFXaudioclip = FXaudioclip;
  StaticMusicaudioclip = Musicaudioclip;
  StaticButtonSampler = ButtonSampler;
  StaticCollectSampler = CollectSampler;
  StaticCurrencySampler = CurrencySampler;
  // Preloads effect, button and currency clips, which must respond at once; music and collect
  // clips are left out.
  for (const auto* list : {&FXaudioclip, &ButtonSampler, &CurrencySampler})
    engine::PreloadAudioClips(*list);
}
