/*
 * Looks up a row of three shades for a colour index and paints the display with it. Awake copies
 * the scene's references into statics and paints once; from then on the static operations recolour
 * or swap the icon without needing an instance. Colours without a row leave the display as it is,
 * except in Awake, which falls back to greys.
 */
#include "game/presentation/TimersBonusImage.h"

#include <optional>

#include "game/core/ColorIndex.h"
#include "game/core/Player.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/Score.h"

using engine::Color;

namespace {

struct DisplayTint {
  Color main, enabled, disabled;
};

// White has no row: the display keeps the colour it has.
std::optional<DisplayTint> TintOf(int color) {
  switch (color) {
    case colors::kRed:
      return DisplayTint{{1, 0, 0.3f}, {0.5f, 0, 0}, {0.15f, 0, 0}};
    case colors::kYellow:
      return DisplayTint{{1, 0.9f, 0.3f}, {0.5f, 0.45f, 0}, {0.15f, 0.14f, 0}};
    case colors::kBlue:
      return DisplayTint{{0.15f, 1, 1}, {0, 0.5f, 0.5f}, {0, 0.15f, 0.15f}};
    case colors::kGreen:
      return DisplayTint{{0, 1, 0}, {0, 0.5f, 0}, {0, 0.15f, 0}};
    case colors::kPurple:
      return DisplayTint{{1, 0, 1}, {0.5f, 0, 0.5f}, {0.15f, 0, 0.15f}};
    default:
      return std::nullopt;
  }
}

// A run that starts with the white ball has no colour to keep yet: its display starts in
// greys, so the bonus buttons' backs are never left clear.
constexpr DisplayTint kNeutral{{1, 1, 1}, {0.45f, 0.45f, 0.5f}, {0.15f, 0.15f, 0.17f}};

void Paint(const engine::Ref<engine::Image>& image, Color c) {
  if (engine::Image* i = image.get()) i->color = c;
}

// The score image is skipped when LevelPurpose is kOneColor and keeps its colour there. The two
// back shades are stored in the statics before the loop, which reads them again.
void PaintDisplay(const DisplayTint& tint) {
  using T = TimersBonusImage;
  Paint(T::squareStatic, tint.main);
  Paint(T::FillStatic, tint.main);
  if (Score::LevelPurpose != Score::kOneColor) Paint(T::scoreStatic, tint.main);
  Paint(T::BonusPanelImageStatic, tint.main);
  T::BonusAnableColor = tint.enabled;
  T::BonusDisableColor = tint.disabled;
  for (size_t k = 0; k < T::BonusBackStatic.size(); ++k) {
    // A back beyond the end of the counts is treated as empty, so the lists may differ in length.
    // For red, a count of 0 gives (0.15, 0, 0) and 1 gives (0.5, 0, 0).
    const bool empty =
        k >= BonusPanel::InGameBonusCount.size() || BonusPanel::InGameBonusCount[k] < 1;
    Paint(T::BonusBackStatic[k], empty ? T::BonusDisableColor : T::BonusAnableColor);
  }
}

}  // namespace

void TimersBonusImage::Awake() {
  squareStatic = square;
  BonusStatic = Bonus;
  FillStatic = Fill;
  scoreStatic = score;
  BonusPanelImageStatic = BonusPanelImage;
  BonusBackStatic = BonusBack;
  bonusesSpritesStatic = bonusesSprites;
  // Has to come last, because PaintDisplay reaches the images only through the statics filled
  // above.
  PaintDisplay(TintOf(Player::Pcollor).value_or(kNeutral));
}

void TimersBonusImage::ChangeColor() {
  Recolor(Player::Pcollor);
}

void TimersBonusImage::ChangeOldColor() {
  Recolor(BonusPanel::OldColor);
}

void TimersBonusImage::Recolor(int color) {
  if (const auto tint = TintOf(color)) PaintDisplay(*tint);
}

void TimersBonusImage::ChangeIcon(int kind) {
  // Kinds stay within 0 to 2 even if the list is longer; the size check below covers a shorter or
  // empty one.
  if (kind < 0 || kind > 2) return;
  const auto k = static_cast<size_t>(kind);
  if (k >= bonusesSpritesStatic.size()) return;
  if (engine::Image* icon = BonusStatic.get()) icon->sprite = bonusesSpritesStatic[k];
}

void TimersBonusImage::ResetStatics() {
  BonusAnableColor = engine::Color{0, 0, 0, 0};
  BonusDisableColor = engine::Color{0, 0, 0, 0};
  CurrentBonus = 0;
  BonusBackStatic.clear();
  bonusesSpritesStatic.clear();
}
