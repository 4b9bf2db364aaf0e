/*
 * Passes a vibration request to the platform service and records it, but only while the setting
 * equals 1; otherwise duration and count stay unchanged.
 */
#include "game/services/Vibration.h"

#include "engine/platform/Services.h"
#include "game/services/Settings.h"

namespace vibration {
namespace {
int last = 0;
int asked = 0;
}  // namespace

void Vibrate(int milliseconds) {
  if (Settings::VibrateToggle != 1) return;
  last = milliseconds;
  ++asked;
  engine::Services::vibration().Vibrate(milliseconds);
}

int lastMilliseconds() {
  return last;
}
int count() {
  return asked;
}

void ResetCounts() {
  last = 0;
  asked = 0;
}
}  // namespace vibration
