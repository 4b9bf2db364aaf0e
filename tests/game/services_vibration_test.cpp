#include <gtest/gtest.h>

#include "engine/platform/Services.h"
#include "game/services/Settings.h"
#include "game/services/Vibration.h"

TEST(VibrationTest, ReachesTheDeviceOnlyWhileTheToggleIsOn) {
  auto& device = engine::Services::Install(std::make_unique<engine::RecordingVibration>());
  for (const int toggle : {1, 0, 2}) {
    Settings::VibrateToggle = toggle;
    vibration::Vibrate(16);
  }
  // Only 1 counts as on; 0 and any other stored value stay still.
  EXPECT_EQ(device.durations, (std::vector<int>{16}));
  Settings::VibrateToggle = 1;
}
