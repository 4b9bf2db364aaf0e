#pragma once
// How a shop offer looks: available (its button enabled, its own tint, its attention animation
// playing) or not (disabled, grey, still).

#include "engine/anim/Animation.h"
#include "engine/math/Math.h"
#include "engine/ui/Widgets.h"

inline constexpr engine::Color kUnavailableOffer{0.6f, 0.6f, 0.6f, 1};

inline void ShowOfferLook(engine::Button* button, engine::Image* image, engine::Animation* anim,
                          engine::Color oldColor, bool available) {
  if (button) button->interactable = available;
  if (image) image->color = available ? oldColor : kUnavailableOffer;
  if (!anim) return;
  if (available) {
    anim->Play();
  } else {
    anim->Stop();
    anim->transform()->localScale = {1, 1, 1};  // not frozen mid-pulse
  }
}
