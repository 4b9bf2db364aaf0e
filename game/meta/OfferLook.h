#pragma once
// How a shop offer looks: available (its button enabled, its own tint, its attention animation
// playing) or not (disabled, grey, still).

#include "engine/anim/Animation.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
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

// An offer's set-up: finds its button, image and animation on its own object, remembers the
// image's tint, starts the animation, and greys the offer if it is unavailable (it never
// switches one on).
inline void SetUpOffer(engine::Component& offer, engine::Ref<engine::Button>& button,
                       engine::Ref<engine::Image>& image, engine::Ref<engine::Animation>& anim,
                       engine::Color& oldColor, bool available) {
  button = offer.GetComponent<engine::Button>();
  image = offer.GetComponent<engine::Image>();
  anim = offer.GetComponent<engine::Animation>();
  if (engine::Image* i = image.get()) oldColor = i->color;
  if (engine::Animation* a = anim.get()) a->Play();
  if (!available) ShowOfferLook(button.get(), image.get(), anim.get(), oldColor, false);
}
