#pragma once
// One skin's buy button in the skins panel: gone once the skin is owned, dimmed while the
// wallet cannot pay, and the purchase itself.

#include "engine/anim/Animation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class Animations;
class Menu;
class SkinController;

class BuySkins : public engine::Component {
 public:
  // Scene-set.
  int Skin = 0;   // the skin it sells
  int Price = 0;  // in currency
  engine::Ref<Menu> menu;
  engine::Ref<SkinController> SkinControl;
  engine::Ref<Animations> CurrencyAnimation;

  void Start() override;

  // Finds its parts, hides itself once the skin is owned, dims while the price is out of reach
  // and writes the price.
  void Refresh();
  void BuySkin();
  void NotEnoughCurrency();

 private:
  engine::Ref<engine::Button> button_;
  engine::Ref<engine::Image> image_;
  engine::Ref<engine::Text> priceText_;
  engine::Ref<engine::Animation> animation_;
};
