#pragma once
// The scene builders' widget kit: placed and stretched nodes, pictures, labels, captioned
// buttons, tappable pictures and one-clip animations. Each scene gives the defaults of its own
// look (text colour, weight, caption size) as a WidgetStyle.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "content/scenes/Palette.h"
#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"

// The defaults of a scene's text.
struct WidgetStyle {
  engine::Color ink = engine::Color::white();
  bool bold = false;
  float captionSize = 52;  // captions of buttons, which are white and bold
};

// The settings and tutorial panels' text: in their label colour, regular weight.
inline constexpr WidgetStyle kPanelStyle{palette::kLabel, false, 60};

class WidgetKit {
 public:
  explicit WidgetKit(engine::Scene& scene, WidgetStyle style = {}) : scene_(scene), style_(style) {}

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
    auto* image =
        Node(std::move(name), parent, anchor, offset, size)->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    return image;
  }

  // A picture on an object that is already placed.
  static engine::Image* AddImage(engine::GameObject* go, std::string sprite, engine::Color color,
                                 bool catchesTaps) {
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = catchesTaps;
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

  // A label in the scene's ink and weight, or in a colour of its own.
  engine::Text* Label(std::string name, engine::GameObject* parent, engine::Vector2 anchor,
                      engine::Vector2 offset, engine::Vector2 size, std::string_view words,
                      float fontSize) {
    return Label(std::move(name), parent, anchor, offset, size, words, fontSize, style_.ink);
  }
  engine::Text* Label(std::string name, engine::GameObject* parent, engine::Vector2 anchor,
                      engine::Vector2 offset, engine::Vector2 size, std::string_view words,
                      float fontSize, engine::Color color) {
    return Label(std::move(name), parent, anchor, offset, size, words, fontSize, color,
                 style_.bold);
  }
  engine::Text* Label(std::string name, engine::GameObject* parent, engine::Vector2 anchor,
                      engine::Vector2 offset, engine::Vector2 size, std::string_view words,
                      float fontSize, engine::Color color, bool bold,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    return TextLabel(std::move(name), parent, anchor, offset, size, words, fontSize, color, bold,
                     alignment);
  }

  // A rounded button with a white caption, at the scene's caption size unless told.
  engine::Button* Captioned(std::string name, engine::GameObject* parent, engine::Vector2 anchor,
                            engine::Vector2 offset, engine::Vector2 size, std::string_view caption,
                            engine::Color color, std::function<void()> onClick = nullptr) {
    return Captioned(std::move(name), parent, anchor, offset, size, caption, color,
                     std::move(onClick), style_.captionSize);
  }
  engine::Button* Captioned(std::string name, engine::GameObject* parent, engine::Vector2 anchor,
                            engine::Vector2 offset, engine::Vector2 size, std::string_view caption,
                            engine::Color color, float fontSize) {
    return Captioned(std::move(name), parent, anchor, offset, size, caption, color, nullptr,
                     fontSize);
  }
  engine::Button* Captioned(std::string name, engine::GameObject* parent, engine::Vector2 anchor,
                            engine::Vector2 offset, engine::Vector2 size, std::string_view caption,
                            engine::Color color, std::function<void()> onClick, float fontSize) {
    engine::Button* b = Tappable(std::move(name), parent, anchor, offset, size, "rounded", color,
                                 std::move(onClick));
    Label("Caption", b->gameObject(), {0.5f, 0.5f}, {}, size, caption, fontSize,
          engine::Color::white(), true);
    return b;
  }

  // A tappable picture; the button is on the picture's object.
  engine::Button* Tappable(std::string name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 offset, engine::Vector2 size, std::string sprite,
                           engine::Color color, std::function<void()> onClick = nullptr) {
    engine::Image* image =
        Picture(std::move(name), parent, anchor, offset, size, std::move(sprite), color);
    image->raycastTarget = true;
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    if (onClick) button->AddListener(std::move(onClick));
    return button;
  }

  // An animation holding one clip, played only when the game asks for it.
  engine::Animation* Animate(engine::GameObject* go, const engine::AnimationClipPtr& clip) {
    auto* anim = go->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(clip);
    anim->clip = clip;
    return anim;
  }

 private:
  engine::GameObject* Create(std::string name, engine::GameObject* parent) {
    return scene_.CreateObject(std::move(name), parent ? parent->transform() : nullptr);
  }

  engine::Scene& scene_;
  WidgetStyle style_;
};
