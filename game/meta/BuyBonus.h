#pragma once
// One bonus of a kind for currency, offered beside that kind's row of the level start panel, so
// the bonus stock has a source besides the runs: the white ball, the slow-down and the double
// score at their upgrade prices. It looks affordable (enabled, its own tint) while the wallet
// holds the price, grey and disabled otherwise, and checks again whenever the panel opens.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class LevelPanel;

class BuyBonus : public engine::Component {
 public:
  static constexpr engine::Color kUnaffordable{0.7f, 0.7f, 0.7f, 1};

  // Scene-set.
  int kind = 0;  // bonus kind: 0 white ball, 1 slow-down, 2 double score
  engine::Ref<LevelPanel> panel;

  // Found on the offer's own object.
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> image;
  engine::Color oldColor = engine::Color::white();

  void Awake() override;
  void OnEnable() override;

  void Buy();
  void ReCheck();

  // The price of one bonus of a kind; 0 for no kind.
  static int Price(int kind);
};
