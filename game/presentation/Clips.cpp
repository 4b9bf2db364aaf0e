/*
 * Looks up the Animation on every call; a null target or an object without one is skipped.
 */
#include "game/presentation/Clips.h"

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"

namespace clips {
void Play(engine::GameObject* target, std::string_view clip) {
  if (!target) return;
  if (auto* animation = target->GetComponent<engine::Animation>()) animation->Play(clip);
}
}  // namespace clips
