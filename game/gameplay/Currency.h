#pragma once
// Currency on the road: single coins grouped on currency pieces, and the currency bonus.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Currency : public engine::Component {
 public:
  Currency() { receivesFrameHooks_ = false; }
  engine::Ref<engine::GameObject> coin;  // scene-set: the visible coin
  void OnTriggerEnter(engine::Collider& other) override;
};

class CurrencyX2 : public engine::Component {
 public:
  engine::Ref<Currency> currency;
  std::vector<engine::Ref<CurrencyX2>> X2currency;  // scene-set

  // A recycled group keeps the room of its list.
  std::vector<engine::Ref<CurrencyX2>> SpareBuffers() {
    X2currency.clear();
    return std::move(X2currency);
  }
  void ReuseBuffers(std::vector<engine::Ref<CurrencyX2>> room) { X2currency = std::move(room); }
  int TotalCurrencyNumber = 0;

  void Start() override;
  void ResetCurrency();
};

class BonusCurrency : public engine::Component {
 public:
  BonusCurrency() { receivesFrameHooks_ = false; }
  void OnTriggerEnter(engine::Collider& other) override;
};
