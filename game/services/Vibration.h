#pragma once
// The device vibration, used only while the vibration setting is on.

#include "engine/core/ResetHooks.h"

namespace vibration {
// Durations in milliseconds.
void Vibrate(int milliseconds);
// The last duration asked for and how many were asked, for tests and tools.
int lastMilliseconds();
int count();
// Forgets the last duration and the count, as a fresh process has them; engine::ResetEngine
// runs it.
void ResetCounts();
inline const bool resetHook = engine::AddResetHook(&ResetCounts);
}  // namespace vibration
