#pragma once
// Plays a named animation clip on an object; the one place the game's clip calls go through.

#include <string_view>

namespace engine {
class GameObject;
}

namespace clips {
void Play(engine::GameObject* target, std::string_view clip);
}  // namespace clips
