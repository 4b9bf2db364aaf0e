#pragma once
// The menu's panels open and close by their clips, with the dimming layer behind them: it darkens
// and catches taps while a panel is open, so the map underneath is not touched. The skins panel
// has clips of its own and leaves the dimming layer alone.

#include "engine/anim/Animation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class Animations : public engine::Component {
 public:
  // Scene-set.
  engine::Ref<engine::Animation> Dimming;
  engine::Ref<engine::Image> DimmingImage;
  engine::Ref<engine::Animation> Settings, Lives, Currency, Levels, EndlessRun, Skins;

  void OpenSettings();
  void CloseSettings();
  void OpenLives();
  void CloseLives();
  void OpenCurrency();
  void CloseCurrency();
  void OpenLevels();
  void CloseLevels();
  void OpenEndlessRun();
  void CloseEndlessRun();
  void OpenSkins();
  void CloseSkins();

 private:
  void Open(const engine::Ref<engine::Animation>& panel);
  void Close(const engine::Ref<engine::Animation>& panel);
};
