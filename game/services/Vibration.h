#pragma once
// The device vibration, used only while the vibration setting is on.

namespace vibration {
// Durations in milliseconds.
void Vibrate(int milliseconds);
// The last duration asked for and how many were asked, for tests and tools.
int lastMilliseconds();
int count();
}  // namespace vibration
