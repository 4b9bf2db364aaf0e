#pragma once
// The run's score keeper: goal kind, counters and the heads-up display. The run start resets
// the counters; stars, goals and the display are filled in with the score and goals.

#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "engine/media/Media.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Widgets.h"

class Score : public engine::Component {
 public:
  enum Purpose { kScore = 0, kCombo = 1, kOneColour = 2, kTimer = 3, kEndless = 4 };

  // Scene-set.
  engine::Ref<engine::GameObject> GameStats;
  engine::Ref<engine::Slider> ScoreFill;
  engine::Ref<engine::VideoPlayer> Video;
  std::vector<engine::Color> color{3, engine::Color::white()};
  engine::Ref<engine::GameObject> ScoreStripe;
  engine::Ref<engine::GameObject> ScoreBall;
  engine::Ref<engine::Text> CurentTxt, BallTxt, CoinTxt, HighScoreText;
  int distancetime = 0;
  bool CrownRecived = false;

  static inline engine::Ref<engine::VideoPlayer> StaticVideo;
  static inline int RequiredScore = 300;
  static inline engine::Ref<engine::Text> StaticCoinTxt, StaticHighScoreText, StaticCurentScoreTxt,
      StaticBallTxt;
  static inline engine::Ref<engine::Slider> StaticScoreFill;
  static inline std::vector<engine::Color> colorStatic;
  static inline engine::Color OldColor{};
  static inline std::array<bool, 3> StarReceived{};
  static inline int LevelPurpose = 0;
  static inline bool Victory = false;
  static inline int CoinValue = 0;
  static inline int CurrentScore = 0;
  static inline int CurrentLevel = 0;
  static inline int FirstTry = 0;
  static inline int MaxCombo = 0;
  static inline int SameColor = 0;
  static inline float VideoSpeed = 0;
  static inline float ScoreTimer = 0;
  static inline int HighScore = 0;

  void Awake() override;
  void Update() override;

  static void UpdateScore();
  static void UpdateCoinV();
  void RestartTimer();

  // The combo cap of a goal kind at run start.
  static int StartMaxCombo(int purpose, int required);
};
