/*
 * Copies the scene's clip lists into statics in Awake, replacing those of the scene before, and
 * preloads the effect, button and currency clips but not the music or collect samples.
 */
#include "game/services/AudioList.h"

#include "engine/time/FrameLoop.h"

void AudioList::ResetStatics() {
  StaticFXaudioclip.clear();
  StaticMusicaudioclip.clear();
  StaticButtonSampler.clear();
  StaticCollectSampler.clear();
  StaticCurrencySampler.clear();
}

void AudioList::Awake() {
  StaticFXaudioclip = FXaudioclip;
  StaticMusicaudioclip = Musicaudioclip;
  StaticButtonSampler = ButtonSampler;
  StaticCollectSampler = CollectSampler;
  StaticCurrencySampler = CurrencySampler;
  for (const auto* list : {&FXaudioclip, &ButtonSampler, &CurrencySampler})
    engine::PreloadAudioClips(*list);
}
