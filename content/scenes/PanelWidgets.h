#pragma once
// Small builders for the widgets of the settings and tutorial panels.

#include "engine/math/Math.h"
#include "engine/ui/Widgets.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace panel_widgets {

inline constexpr engine::Color kDim{0, 0, 0, 0.6f};
inline constexpr engine::Color kCard = engine::Color::Hex(0x1c1533, 0.94f);
// For a card that opens over other panels: nothing behind it may read through.
inline constexpr engine::Color kOpaqueCard = engine::Color::Hex(0x1c1533);
// Behind a panel that opens over others: what is left beside the card barely shows.
inline constexpr engine::Color kDeepDim{0, 0, 0, 0.85f};
inline constexpr engine::Color kAccent = engine::Color::Hex(0x5ee7ff);
inline constexpr engine::Color kLabel = engine::Color::Hex(0xf2f0ff);
inline constexpr engine::Color kTrack = engine::Color::Hex(0x3a3160);

// An object placed at anchor + offset of its parent's rectangle.
engine::GameObject* Widget(engine::Scene& s, const char* name, engine::Transform* parent,
                           engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size);
// A full-screen object under parent.
engine::GameObject* Stretched(engine::Scene& s, const char* name, engine::Transform* parent);
engine::Image* AddImage(engine::GameObject* go, const char* sprite, engine::Color color,
                        bool catchesTaps);
engine::Text* Label(engine::Scene& s, engine::Transform* parent, const char* text,
                    engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size,
                    float fontSize, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

}  // namespace panel_widgets
