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
