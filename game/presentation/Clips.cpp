#include "game/presentation/Clips.h"

#include "engine/scene/GameObject.h"

namespace clips {
void Play(engine::GameObject* /*target*/, std::string_view /*clip*/) {}
}  // namespace clips
