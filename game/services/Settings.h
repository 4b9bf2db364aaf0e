#pragma once
// The player's settings as the rest of the game reads them.

#include "engine/scene/Component.h"

class Settings : public engine::Component {
 public:
  static inline float SoundVolume = 0;
  static inline float MusicVolume = 0;
  static inline float SensetivityValue = 0;
  // Toggles: 1 on, 0 off; only 1 counts as on.
  static inline int GlowToggle = 1;
  static inline int VibrateToggle = 1;
  static inline int ParticleToggle = 1;
};
