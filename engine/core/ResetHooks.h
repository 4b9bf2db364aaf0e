#pragma once
// Process-wide state outside the engine (the game's shared run values, counters, flags) joins
// engine::ResetEngine through a reset hook: one function per owner that puts every static it
// owns back to a fresh process's value. An owner registers it from its header, so every program
// and test that can touch those statics also resets them:
//
//   class Game : public engine::Component {
//    public:
//     static inline bool isPaused = false;
//     static void ResetStatics();  // isPaused = false; ...
//    private:
//     static inline const bool resetHook_ = engine::AddResetHook(&Game::ResetStatics);
//   };

#include <cstdint>
#include <vector>

namespace engine {

// What a reset leaves alone: kServices keeps the installed services and progress store, as a
// new launch of the app on the same data directory has them.
enum class ResetKeeps { kNothing, kServices };

// Puts the whole process back to a fresh start: unloads the scenes, then resets the frame loop,
// time, input, physics, the screen, the render settings, the game's randomness (to seed), the
// particle and routine-id counters, the UI event system, the services (back to recording
// fakes) and the progress store (a fresh memory store) unless kept, and runs every reset hook.
void ResetEngine(uint64_t seed = 0, ResetKeeps keeps = ResetKeeps::kNothing);

using ResetHook = void (*)();

// Adds a hook for ResetEngine to run; the same hook added again runs once. Returns true, so the
// call can initialise a static.
bool AddResetHook(ResetHook hook);
// Runs every hook in the order they were added.
void RunResetHooks();
// Every hook added, in that order.
const std::vector<ResetHook>& ResetHooks();

}  // namespace engine
