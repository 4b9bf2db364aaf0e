/*
 * Spends the collected bonuses and runs their timed effects. Pickups raise the shared counts and
 * call UpdateBonusValue to refresh a button; a button press goes through Activate, which takes one
 * from the count and starts the routine for that kind. Each routine applies its effect, waits,
 * then undoes it and frees the panel for the next bonus, while Update moves the timer bar. Start
 * must have copied the scene references into the static arrays before the static refresh can reach
 * this run's widgets.
 */
#include "game/gameplay/BonusPanel.h"

#include "engine/time/Time.h"
#include "game/core/ColorIndex.h"
#include "game/core/Player.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Score.h"
#include "game/presentation/Theming.h"
#include "game/presentation/TimersBonusImage.h"
#include "game/services/Audio.h"

using engine::Time;
using engine::Wait;

namespace {

constexpr float kSlowScale = 0.7f;

void SetMusicPitch(float pitch) {
  if (auto* music = Audio::StaticAudioMusic.get()) music->pitch = pitch;
}

// The ball's colour and everything tinted after it.
void RefreshBallLook() {
  Player::SwitchPlayerColor();
  TrailCollor::ChangeColor();
  ParticleColor::SwitchParticleColor();
  LightCollor::SwitchLightColor();
}

}  // namespace

// Indexes outside 0..2 are ignored, and each widget is checked on its own, so a panel with some
// references unset still updates the rest.
void BonusPanel::UpdateBonusValue(int index) {
  if (index < 0 || index > 2) return;
  const auto i = static_cast<size_t>(index);
  const int count = InGameBonusCount[i];
  if (auto* label = StaticBonusValue[i].get()) label->SetInt(count);
  const bool empty = count < 1;
  if (engine::Animation* attention = StaticBonusCountAnim[i].get()) {
    if (empty)
      attention->Stop();
    else
      attention->Play();
  }
  if (auto* image = StaticBonusImage[i].get())
    image->color = empty ? engine::Color{0.25f, 0.25f, 0.25f, 1} : engine::Color::white();
  const auto& backs = TimersBonusImage::BonusBackStatic;
  // The list of backs belongs to another class and may hold fewer than three entries, hence the
  // size check.
  if (i < backs.size())
    if (auto* back = backs[i].get())
      back->color =
          empty ? TimersBonusImage::BonusDisableColor : TimersBonusImage::BonusAnableColor;
}

void BonusPanel::Awake() {
  // A slow-down that was running when its run scene was left never reached its end: the new
  // run's timer must not go on falling at the slow-down's pace.
  isSlowDown = false;
}

void BonusPanel::Start() {
  StaticBonusValue = BonusValue;
  StaticBonusImage = BonusImage;
  StaticBonusCountAnim = BonusCountAnim;
  for (int i = 0; i < 3; ++i) UpdateBonusValue(i);
}

void BonusPanel::Update() {
  if (!BonusActive) return;
  if (auto* bar = TimerSlider.get()) {
    bar->maxValue = TimerMaxValue;
    bar->SetValue(TimerValue);
  }
  // The bar falls in steps: every half second of game time takes 0.5 off TimerValue, and the
  // slider shows the new value on the next frame.
  gameTime += Time::deltaTime();
  if (gameTime >= 0.5f) {
    gameTime = 0;
    TimerValue -= 0.5f;
  }
}

// The index is used unchecked, so callers must pass a Kind. BonusActive is raised before the
// routine starts and lowered only at its end, so a second press meanwhile neither starts a bonus
// nor costs one.
void BonusPanel::Activate(int index, engine::Routine (BonusPanel::*routine)()) {
  int& count = InGameBonusCount[static_cast<size_t>(index)];
  if (BonusActive || count <= 0) return;
  Audio::BonusActivateSound();
  BonusActive = true;
  ++activations[static_cast<size_t>(index)];
  StartCoroutine((this->*routine)());
  count -= 1;
  UpdateBonusValue(index);
}

void BonusPanel::ActivateWB() {
  Activate(kWhiteBall, &BonusPanel::WhiteBonus);
}
void BonusPanel::ActivateSD() {
  Activate(kSlowDown, &BonusPanel::SlowDownBonus);
}
void BonusPanel::ActivateX2() {
  Activate(kDoubleScore, &BonusPanel::DoubleBonus);
}

void BonusPanel::StartTimer(float seconds) {
  TimerMaxValue = TimerValue = seconds;
}

void BonusPanel::EndBonus() {
  BonusActive = false;
  SetShown(BonusTimer, false);
}

engine::Routine BonusPanel::WhiteBonus() {
  SetShown(BonusTimer, true);
  // The ball's colour is kept here because Pcollor itself turns white, which makes Coin accept a
  // ball of any colour until the wait ends.
  OldColor = Player::Pcollor;
  Player::Pcollor = colors::kWhite;
  TimersBonusImage::ChangeIcon(kWhiteBall);
  RefreshBallLook();
  // Half a second less than the bonus: with 15 the bar starts at 14.5 and takes 29 half-second
  // steps to zero, emptying just before the effect ends.
  StartTimer(WhiteBonusDuration - 0.5f);
  co_await Wait(WhiteBonusDuration);

  Player::Pcollor = OldColor;
  TrailCollor::ChangeColor();
  Player::SwitchPlayerColor();
  if (Score::LevelPurpose == Score::kOneColor) Player::SwitchPurpose3Ball();
  ParticleColor::SwitchParticleColor();
  LightCollor::SwitchLightColor();
  EndBonus();
}

engine::Routine BonusPanel::SlowDownBonus() {
  SetShown(BonusTimer, true);
  isSlowDown = true;
  TimersBonusImage::ChangeIcon(kSlowDown);
  // With 15 real seconds the wait is 15 * 0.7 = 10.5 scaled seconds, and the bar starts at 10.
  StartTimer(SDBonusDuration * kSlowScale - 0.5f);
  Time::timeScale = kSlowScale;
  SetMusicPitch(kSlowScale);
  // Scaled seconds at 0.7: the bonus lasts its duration in real time.
  co_await Wait(SDBonusDuration * kSlowScale);

  Time::timeScale = 1;
  SetMusicPitch(1);
  BonusActive = false;
  isSlowDown = false;
  SetShown(BonusTimer, false);
}

engine::Routine BonusPanel::DoubleBonus() {
  SetShown(BonusTimer, true);
  TimersBonusImage::ChangeIcon(kDoubleScore);
  StartTimer(X2BonusDuration - 0.5f);
  // The goal is read once and the three flags are kept across the wait, so exactly what was
  // doubled here is halved again afterwards.
  const int kind = Score::LevelPurpose;
  const bool known = kind >= Score::kScore && kind <= Score::kEndless;
  const bool cap = kind == Score::kScore || kind == Score::kEndless || kind == Score::kTimer;
  const bool combo = kind == Score::kScore || kind == Score::kEndless;
  if (cap) Score::MaxCombo *= 2;
  if (known) Coin::ScoreForCollect *= 2;
  if (combo) Coin::combo *= 2;
  co_await Wait(X2BonusDuration);

  if (cap) Score::MaxCombo /= 2;
  if (known) Coin::ScoreForCollect /= 2;
  // The combo may have grown or been reset during the bonus; whatever it is now gets halved,
  // rounding down, so 15 becomes 7.
  if (combo) Coin::combo /= 2;
  EndBonus();
}

void BonusPanel::ResetStatics() {
  WhiteBonusDuration = 15;
  SDBonusDuration = 15;
  X2BonusDuration = 20;
  CBonusCurrencyQuantity = 40;
  InGameBonusCount = {};
  isSlowDown = false;
  OldColor = 0;
  activations = {};
}
