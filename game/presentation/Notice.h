#pragma once
// The game's short notices (the shop and the adverts not being ready): a black backing and white
// words that fade in and out together.

#include "engine/ui/Widgets.h"

namespace notice {

// The opacity a fade reads of one of its widgets. A missing widget counts as already there, so
// a fade over a scene that lacks one still ends.
inline float Alpha(const engine::Graphic* widget, float fallback) {
  return widget ? widget->color.a : fallback;
}

inline void SetAlpha(engine::Image* backing, engine::Text* words, float alpha) {
  if (words) words->color = engine::Color(1, 1, 1, alpha);
  if (backing) backing->color = engine::Color(0, 0, 0, alpha);
}

}  // namespace notice
