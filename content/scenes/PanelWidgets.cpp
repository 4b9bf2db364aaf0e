/*
 * Each placing helper creates an object under the given parent, gives it a RectTransform and
 * returns it, so a caller can chain further components onto the result. Label builds on Widget in
 * just this way.
 */
#include "content/scenes/PanelWidgets.h"

#include "content/scenes/Palette.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace panel_widgets {

using engine::GameObject;
using engine::Vector2;

GameObject* Widget(engine::Scene& s, const char* name, engine::Transform* parent, Vector2 anchor,
                   Vector2 offset, Vector2 size) {
  GameObject* go = s.CreateObject(name, parent);
  go->AddComponent<engine::RectTransform>()->Place(anchor, offset, size);
  return go;
}

GameObject* Stretched(engine::Scene& s, const char* name, engine::Transform* parent) {
  GameObject* go = s.CreateObject(name, parent);
  go->AddComponent<engine::RectTransform>()->Stretch();
  return go;
}

// Creates no object of its own: the image joins the one passed in and is returned for further
// settings.
engine::Image* AddImage(GameObject* go, const char* sprite, engine::Color color, bool catchesTaps) {
  auto* im = go->AddComponent<engine::Image>();
  im->sprite = sprite;
  im->color = color;
  im->raycastTarget = catchesTaps;
  return im;
}

// The object is named "Label" whatever its text, so tell labels apart by the returned pointer,
// which also lets a caller replace the kLabel colour.
engine::Text* Label(engine::Scene& s, engine::Transform* parent, const char* text, Vector2 anchor,
                    Vector2 offset, Vector2 size, float fontSize, engine::TextAnchor align) {
  auto* t = Widget(s, "Label", parent, anchor, offset, size)->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = align;
  t->color = palette::kLabel;
  return t;
}

}  // namespace panel_widgets
