#pragma once
// Widget building blocks shared by the scene builders: placed and stretched nodes, pictures,
// labels, tappable pictures and one-clip animations. Each scene wraps these with the defaults of
// its own look (text colour, weight, caption size).

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"

class UiBuilder {
 public:
  explicit UiBuilder(engine::Scene& scene) : scene_(scene) {}

  engine::Scene& scene() { return scene_; }

  engine::GameObject* Node(std::string name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 offset, engine::Vector2 size) {
    engine::GameObject* go = Create(std::move(name), parent);
    go->AddComponent<engine::RectTransform>()->Place(anchor, offset, size);
    return go;
  }

  engine::GameObject* Stretched(std::string name, engine::GameObject* parent) {
    engine::GameObject* go = Create(std::move(name), parent);
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
  }

  engine::Image* Picture(std::string name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 offset, engine::Vector2 size, std::string sprite,
                         engine::Color color) {
    auto* image = Node(std::move(name), parent, anchor, offset, size)->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    return image;
  }

  // A full-screen layer that swallows taps, so nothing behind it is touched.
  engine::Image* Backdrop(std::string name, engine::GameObject* parent, engine::Color color) {
    auto* image = Stretched(std::move(name), parent)->AddComponent<engine::Image>();
    image->sprite = "rect";
    image->color = color;
    image->raycastTarget = true;
    return image;
  }

  // Takes every value from the caller and reads nothing from the style. All Label forms end here,
  // so a change to how text is set up reaches button captions too.
  engine::Text* TextLabel(std::string name, engine::GameObject* parent, engine::Vector2 anchor,
                          engine::Vector2 offset, engine::Vector2 size, std::string_view words,
                          float fontSize, engine::Color color, bool bold,
                          engine::TextAnchor alignment) {
    auto* text = Node(std::move(name), parent, anchor, offset, size)->AddComponent<engine::Text>();
    text->Set(words);
    text->fontSize = fontSize;
    text->color = color;
    text->bold = bold;
    text->alignment = alignment;
    return text;
  }

  // A tappable picture; the button is on the picture's object.
  engine::Button* Tappable(std::string name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 offset, engine::Vector2 size, std::string sprite,
                           engine::Color color, std::function<void()> onClick = nullptr) {
    engine::Image* image =
        Picture(std::move(name), parent, anchor, offset, size, std::move(sprite), color);
    image->raycastTarget = true;
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    // An empty function is not registered, since calling an empty std::function throws.
    if (onClick) button->AddListener(std::move(onClick));
    return button;
  }

  // An animation holding one clip, played only when the game asks for it.
  engine::Animation* Animate(engine::GameObject* go, const engine::AnimationClipPtr& clip) {
    auto* anim = go->AddComponent<engine::Animation>();
    // With this left true, Animation::OnEnable would start the clip each time the object is
    // enabled.
    anim->playAutomatically = false;
    // AddClip files the clip under its name and reserves room for its targets; the assignment
    // below makes it the default, so both Play() and Play(name) find it. With a null clip both
    // return false.
    anim->AddClip(clip);
    anim->clip = clip;
    return anim;
  }

 private:
  // The hierarchy is built from transforms, so the parent object is converted here; a null parent
  // is passed on as null rather than dereferenced.
  engine::GameObject* Create(std::string name, engine::GameObject* parent) {
    return scene_.CreateObject(std::move(name), parent ? parent->transform() : nullptr);
  }

  engine::Scene& scene_;
};
