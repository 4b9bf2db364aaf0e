#pragma once
// The pictures a reward box's slots show for a life and for currency.

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class RewardList : public engine::Component {
 public:
  RewardList() { receivesFrameHooks_ = false; }

  // Scene-set picture names.
  std::string LiveSprite = "heart";
  std::string CurrencySprite = "coin";
  std::vector<std::string> BonusSprite;  // no reward shows these
  // The pictures' colours (a skin's picture shows in its own colours, white).
  engine::Color LiveTint = engine::Color::white();
  engine::Color CurrencyTint = engine::Color::white();
};
