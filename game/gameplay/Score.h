#pragma once
// The run's score keeper: the goal kind, the run's counters (score, combo cap, colour count,
// countdown, currency), the heads-up display, the three in-run stars, the timer goal's star
// routine and the endless run's closing rows. It also ends a level: the win sequence, the
// result after a death, the count-up on the result panel and the endless high score.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/ResetHooks.h"
#include "engine/math/Math.h"
#include "engine/media/Media.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Widgets.h"

class Score : public engine::Component {
 public:
  enum Purpose { kScore = 0, kCombo = 1, kOneColor = 2, kTimer = 3, kEndless = 4 };

  // Scene-set, in the order the scene author fills them in. Animations play their default clip.
  std::array<engine::Ref<engine::GameObject>, 3> VictoryStar{};
  engine::Ref<engine::GameObject> LevelCompletedWindow;
  engine::Ref<engine::GameObject> GameStats;
  engine::Ref<engine::Slider> ScoreFill;
  engine::Ref<engine::VideoPlayer> Video;
  std::vector<engine::Color> color{3, engine::Color::white()};
  engine::Ref<engine::GameObject> ScoreStripe;
  engine::Ref<engine::GameObject> ScoreBall;
  std::array<engine::Ref<engine::Animation>, 3> StarAnim{};
  std::array<engine::Ref<engine::Animation>, 3> VictoryStarAnim{};
  std::vector<engine::Ref<engine::Animation>> VictoryPanelButton;  // 0 after a defeat, 1 a win
  engine::Ref<engine::Animation> VictoryAnim;
  engine::Ref<engine::Animation> CrownAnim;
  std::vector<engine::Ref<engine::Image>> Star;  // 0..2 in-run stars, 3..5 level colour marks
  engine::Ref<engine::Image> Crown, DefeatIcon, VictoryFill;
  engine::Ref<engine::Text> CurentTxt, BallTxt, CoinTxt, HighScoreText;
  engine::Ref<engine::Text> DefeatVictoryText, FinalScore, FinalCurrency;
  std::array<engine::Ref<engine::ParticleSystem>, 3> StarParticle{};
  std::array<engine::Ref<engine::ParticleSystem>, 3> VictoryStarParticle{};
  engine::Ref<engine::ParticleSystem> CrownParticle;
  int distancetime = 0;
  bool CrownRecived = false;

  // Shared run state.
  static inline engine::Ref<engine::VideoPlayer> StaticVideo;
  static inline int RequiredScore = 300;
  static inline std::array<engine::Ref<engine::ParticleSystem>, 3> StaticStarParticle{};
  static inline std::vector<engine::Ref<engine::Image>> StaticStar;
  static inline std::array<engine::Ref<engine::Animation>, 3> StaticStarAnim{};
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

  // The star code the last result of this process recorded (0 before any): tools report it.
  static inline int LastRecordedCode = 0;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  void Awake() override;
  void Start() override;
  void Update() override;

  static void UpdateScore();
  static void UpdateCoinV();
  void RestartTimer();

  // Bound to the death panel's end-the-level control.
  void ActivateVictoryPanel();
  // The win's roll-out or a result panel is under way; nothing may open over it.
  bool ResultRunning() const { return levelEnded_; }

  engine::Routine ScoreTimerValue();
  engine::Routine DistanceReduction();
  engine::Routine SlowDown();
  engine::Routine VictoryPanel();
  engine::Routine NotEnoughVictoryPanel();
  engine::Routine VictoryFillAmount(int percent, float score);

  // The combo cap of a goal kind at run start.
  static int StartMaxCombo(int purpose, int required);
  // The level tint of a colour index; false for an index without one (white, unknown).
  static bool LevelTint(int colorIndex, engine::Color& tint);

 private:
  static void AwardStar(int i);
  static void RevokeStar(int i);
  static void RecordResult(int code);
  void OpenResultPanel();
  void RevealStar(int i);
  void ApplyFillColor(float fill);

  // The result panel's count-up: each tick fills the bar a little and adds `step` to the
  // count shown, until the bar reaches `goal()`; the goal kinds that colour their bar do so
  // on every tick that goes on.
  struct CountUp {
    float step;
    std::function<float()> goal;
    std::function<void(float)> show;
    bool tinted;
  };
  // What the count-up counts to for the goal kind; nothing for an unknown kind.
  static std::optional<int> CountUpTarget();
  CountUp CountUpOf(int target, int percent);
  // One tick; true while the count goes on.
  bool CountUpStep(const CountUp& count, float& fill, float& counted);
  void ShowCountedResult(int target);

  engine::RoutineId timerRoutine_ = 0;
  // The result is on its way: the goal timer stops where the run ended, so the result panel
  // counts to the time that was left rather than to a clock still running behind it.
  bool levelEnded_ = false;
};
