// Test, benchmark and fuzzing programs run as the game itself: its identity (its folders, its
// configuration file, its store's mark) is set before their first case, as the apps set it
// first thing in main.

#include "game/core/GameIdentity.h"

namespace {

const bool registered = (RegisterGameIdentity(), true);

}  // namespace
