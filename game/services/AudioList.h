#pragma once
// The scene's clips, published for Audio and the scripts that play effects by index.

#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/media/Media.h"
#include "engine/scene/Component.h"

class AudioList : public engine::Component {
 public:
  // Effect indices of StaticFXaudioclip.
  static constexpr int kCollect = 0;
  static constexpr int kDeath = 1;
  static constexpr int kCountUp = 4;
  static constexpr int kFirstStar = 5;  // then the second and third
  static constexpr int kStarBurst = 8;
  static constexpr int kBonusActivate = 9;
  static constexpr int kBonusPickUp = 10;  // or 11
  static constexpr int kCrown = 12;
  static constexpr int kSwitch = 13;  // then 14, alternating
  static constexpr int kRewardBox = 15;

  static inline std::vector<engine::AudioClipPtr> StaticFXaudioclip;
  // Their lengths: Audio::kTrack0Seconds and on.
  static inline std::vector<engine::AudioClipPtr> StaticMusicaudioclip;
  static inline std::vector<engine::AudioClipPtr> StaticButtonSampler;
  static inline std::vector<engine::AudioClipPtr> StaticCollectSampler;  // published, not played
  static inline std::vector<engine::AudioClipPtr> StaticCurrencySampler;
  // Puts the values above back as a fresh process has them; engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  // Scene-set.
  std::vector<engine::AudioClipPtr> FXaudioclip;
  std::vector<engine::AudioClipPtr> Musicaudioclip;
  std::vector<engine::AudioClipPtr> ButtonSampler;
  std::vector<engine::AudioClipPtr> CollectSampler;
  std::vector<engine::AudioClipPtr> CurrencySampler;

  void Awake() override;
};
