#pragma once
// The bonus timer display in the ball's colour: the timer's frame, icon and fill, the score
// image, the bonus panel's background and the bonus buttons' backs. While the white bonus runs
// the ball is white, which has no tint: the display shows the colour the ball will return to.

#include <string>
#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class TimersBonusImage : public engine::Component {
 public:
  // Scene-set.
  engine::Ref<engine::Image> square, Bonus, Fill, score, BonusPanelImage;
  std::vector<engine::Ref<engine::Image>> BonusBack;  // by bonus kind
  std::vector<std::string> bonusesSprites;            // timer icon by bonus kind

  static inline engine::Ref<engine::Image> squareStatic, BonusStatic, FillStatic, scoreStatic,
      BonusPanelImageStatic;
  static inline std::vector<engine::Ref<engine::Image>> BonusBackStatic;
  static inline std::vector<std::string> bonusesSpritesStatic;

  static inline engine::Color BonusAnableColor{0, 0, 0, 0};
  static inline engine::Color BonusDisableColor{0, 0, 0, 0};
  static inline int CurrentBonus = 0;

  void Awake() override;
  // Puts the values above back as a fresh process has them; engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  static void ChangeColor();
  static void ChangeOldColor();
  // Shows the timer icon of bonus kind 0, 1 or 2; another kind changes nothing.
  static void ChangeIcon(int kind);

 private:
  static void Recolor(int color);
};
