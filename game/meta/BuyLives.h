#pragma once
// One lives offer of a shop panel (the menu's or a run's): lives for currency, or one life for
// watching an advert. An offer is available only while the player has 98 lives or fewer and,
// for currency, can pay; for an advert, while the day's lives adverts last.

#include "engine/anim/Animation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class Game;
class Menu;

class BuyLives : public engine::Component {
 public:
  static constexpr int kMostLives = 98;  // more than this and no offer sells lives

  // Scene-set.
  bool Ads = false;  // the advert offer
  int Price = 0;     // currency
  int Count = 0;     // lives
  engine::Ref<Menu> menu;
  engine::Ref<Game> game;

  // Found on the offer's own object at creation.
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Animation> anim;
  engine::Color oldColor = engine::Color::white();
  bool Awaked = false;  // set up, so the advert service may re-check it

  void Awake() override;

  void ReCheck();
  void BuyLive();

  bool Available() const;

 private:
  void SetUp();
};
