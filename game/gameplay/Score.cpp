#include "game/gameplay/Score.h"

#include "engine/time/Time.h"
#include "game/core/Moving.h"
#include "game/gameplay/Coin.h"

int Score::StartMaxCombo(int purpose, int required) {
  switch (purpose) {
    case kScore:
      return 10;
    case kCombo:
      return required;
    case kOneColour:
      return required;
    case kTimer:
      return 4;
    case kEndless:
      return 20;
    default:
      return 10;
  }
}

void Score::Awake() {
  StaticVideo = Video;
  StaticCoinTxt = CoinTxt;
  StaticHighScoreText = HighScoreText;
  StaticCurentScoreTxt = CurentTxt;
  StaticBallTxt = BallTxt;
  StaticScoreFill = ScoreFill;
  colorStatic = color;
  StarReceived = {};
  Victory = false;
  CrownRecived = false;
  CoinValue = 0;
  CurrentScore = 0;
  SameColor = 0;
  Coin::combo = 0;
  ScoreTimer = static_cast<float>(RequiredScore);
  MaxCombo = StartMaxCombo(LevelPurpose, RequiredScore);
}

void Score::Update() {
  if (auto* v = StaticVideo.get())
    v->playbackSpeed = Moving::ridespeed * VideoSpeed * engine::Time::timeScale;
}

void Score::UpdateScore() {
  if (auto* t = StaticCurentScoreTxt.get()) t->SetInt(CurrentScore);
}

void Score::UpdateCoinV() {
  if (auto* t = StaticCoinTxt.get()) t->SetInt(CoinValue);
}

void Score::RestartTimer() {}
