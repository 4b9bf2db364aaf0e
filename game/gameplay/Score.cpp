/*
 * Keeps a run's counters and turns them into stars, the on-screen display and the result that ends
 * the level. Awake resets the shared state and copies scene references into statics, because
 * UpdateScore and AwardStar run without an instance. Score, combo and colour goals award stars
 * from UpdateScore, the timer goal from a routine that ticks once a second. The third star sets
 * Victory, which Update turns into the win sequence; ActivateVictoryPanel ends a level the other
 * way. Both start the count-up in VictoryFillAmount.
 */
#include "game/gameplay/Score.h"

#include "engine/store/ProgressStore.h"
#include "engine/time/Time.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/core/activateDpanel.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/HudText.h"
#include "game/meta/Keys.h"
#include "game/meta/MapManager.h"
#include "game/presentation/ParticleSpeed.h"
#include "game/services/Analytics.h"
#include "game/services/Audio.h"
#include "game/services/AudioList.h"
#include "game/services/RateGame.h"
#include "game/track/BallsZ.h"

using engine::Prefs;
using engine::Time;
using engine::Wait;

namespace {

void Play(const engine::Ref<engine::Animation>& animation) {
  if (auto* a = animation.get()) a->Play();
}

void PlaySoundEffect(const engine::Ref<engine::AudioSource>& source, int effect) {
  Audio::PlayEffect(source, effect);
}

void StopSound(const engine::Ref<engine::AudioSource>& source) {
  if (auto* s = source.get()) s->Stop();
}

void PauseVideo(const engine::Ref<engine::VideoPlayer>& video) {
  if (auto* v = video.get()) v->Pause();
}

// The unit depends on the goal: score, combo and endless pass raw counts against the maxValue set
// in Awake, while the timer passes a fraction from 0 to 1.
void SetBar(float value) {
  if (auto* bar = Score::StaticScoreFill.get()) bar->SetValue(value);
}

void Burst(const engine::Ref<engine::ParticleSystem>& effect, bool shortBurst) {
  engine::ParticleSystem* p = effect.get();
  if (!p) return;
  p->startLifetime = 0.5f;
  p->startSpeed = 5;
  if (shortBurst) p->duration = 0.15f;
  p->Play();
}

// a / b for the count-up's targets; a goal of 0 counts as reached.
float Fraction(float a, float b) {
  return b > 0 ? a / b : 1.0f;
}

// Compares in double so the threshold is not rounded: 0.75 of 10 is 7.5, which a counter of 7
// misses and 8 meets.
bool Reached(double counter, double fraction, int required) {
  return counter >= fraction * required;
}

}  // namespace

// UpdateScore compares the combo itself with the requirement, so a combo goal of 15 needs a cap of
// 15 for its third star to be reachable.
int Score::StartMaxCombo(int purpose, int required) {
  switch (purpose) {
    case kScore:
      return 10;
    case kCombo:
    case kOneColor:
      return required;
    case kTimer:
      return 4;
    case kEndless:
      return 20;
    default:
      return 10;
  }
}

// When it returns false, tint is left as it was; Awake relies on that to keep the existing colour
// for an index without a tint.
bool Score::LevelTint(int colorIndex, engine::Color& tint) {
  switch (colorIndex) {
    case 0:
      tint = {1, 0, 0, 1};
      return true;
    case 1:
      tint = {1, 1, 0, 1};
      return true;
    case 2:
      tint = {0, 1, 1, 1};
      return true;
    case 4:
      tint = {0, 1, 0, 1};
      return true;
    case 5:
      tint = {1, 0, 1, 1};
      return true;
    default:
      return false;
  }
}

void Score::Awake() {
  StarReceived = {};
  // A third star earned in the frame the last run scene was left must not win this run.
  Victory = false;
  StaticStarParticle = StarParticle;
  StaticStar = Star;
  StaticStarAnim = StarAnim;
  StaticCoinTxt = CoinTxt;
  StaticHighScoreText = HighScoreText;
  StaticCurentScoreTxt = CurentTxt;
  StaticBallTxt = BallTxt;
  StaticScoreFill = ScoreFill;
  CurrentScore = 0;
  CoinValue = 0;
  Coin::combo = 0;
  SameColor = 0;
  CrownRecived = false;
  StaticVideo = Video;
  ScoreTimer = static_cast<float>(RequiredScore);

  MaxCombo = StartMaxCombo(LevelPurpose, RequiredScore);
  switch (LevelPurpose) {
    case kScore:
    case kCombo:
      if (auto* bar = ScoreFill.get()) bar->maxValue = static_cast<float>(RequiredScore);
      break;
    case kOneColor:
      SetShown(ScoreBall, true);
      SetShown(ScoreStripe, false);
      break;
    case kTimer:
      // The ticker waits a second before it can award a star, so the colour read below is still
      // the unearned one that RevokeStar puts back.
      RestartTimer();
      if (!Star.empty())
        if (auto* first = Star[0].get()) OldColor = first->color;
      break;
    case kEndless:
      BallsZ::Distance = 1;
      distancetime = 35;
      if (auto* bar = ScoreFill.get()) bar->maxValue = static_cast<float>(HighScore);
      StartCoroutine(DistanceReduction());
      break;
    default:
      break;
  }

  const auto& used = Game::UsedColors;
  // Three entries must exist, since color[0] and color[i - 3] are read below. Used colours 4 and 0
  // make the first two green and red and leave the third alone.
  if (color.size() < 3) color.resize(3, engine::Color::white());
  for (size_t i = 0; i < 3 && i < used.size(); ++i) LevelTint(used[i], color[i]);
  colorStatic = color;

  for (size_t i = 3; i < 6 && i < Star.size(); ++i)
    if (auto* image = Star[i].get()) image->color = color[i - 3];
  if (LevelPurpose != kEndless)
    if (auto* fill = VictoryFill.get()) fill->color = color[0];
}

void Score::Start() {
  UpdateScore();
  UpdateCoinV();
  RateGame::SessionCount += 1;
  Prefs::SetInt(keys::SessionCount, RateGame::SessionCount);
}

void Score::Update() {
  // AwardStar is static and has no object to start a routine on, so it raises this flag. Clearing
  // it here makes the win sequence start once.
  if (Victory) {
    Victory = false;
    StartCoroutine(SlowDown());
    StartCoroutine(VictoryPanel());
  }
  // The clock runs per frame, while its label and stars follow once a second in ScoreTimerValue.
  // With isSlowDown set, ten seconds of frame time take 14 off.
  if (LevelPurpose == kTimer && !levelEnded_) {
    const float step = Time::deltaTime();
    ScoreTimer -= BonusPanel::isSlowDown ? 1.4f * step : step;
  }
  if (auto* v = Video.get(); v && !v->isPaused())
    v->playbackSpeed = Moving::ridespeed * VideoSpeed * Time::timeScale;
}

// Callers check StarReceived first, so a star already held is not awarded twice. i must be 0 to 2,
// as it indexes fixed arrays; the image and colour lists are vectors and are bounds-checked.
void Score::AwardStar(int i) {
  const auto index = static_cast<size_t>(i);
  Play(StaticStarAnim[index]);
  if (index < StaticStar.size() && index < colorStatic.size())
    if (auto* image = StaticStar[index].get()) image->color = colorStatic[index];
  if (auto* p = StaticStarParticle[index].get()) p->Play();
  PlaySoundEffect(Audio::StaticAudioFx, AudioList::kFirstStar + i);
  StarReceived[index] = true;
  if (i == 0) Analytics::CompleteLevel(CurrentLevel);
  if (i == 2) {
    Analytics::CompleteLevelFull();
    Victory = true;
  }
}

// Clears the flag as well as the colour, so the star can be earned again. Only the timer goal
// calls it, and Awake fills OldColor for that goal only.
void Score::RevokeStar(int i) {
  const auto index = static_cast<size_t>(i);
  if (index < StaticStar.size())
    if (auto* image = StaticStar[index].get()) image->color = OldColor;
  StarReceived[index] = false;
}

void Score::UpdateScore() {
  const int required = RequiredScore;
  switch (LevelPurpose) {
    case kScore:
    case kCombo: {
      const bool combo = LevelPurpose == kCombo;
      const int counter = combo ? Coin::combo : CurrentScore;
      hud::SetPrefixed(StaticCurentScoreTxt.get(), combo ? "x" : "", counter);
      if (counter < required) {
        SetBar(static_cast<float>(counter));
      } else {
        SetBar(static_cast<float>(required));
        if (!StarReceived[2]) AwardStar(2);
      }
      // Each star is tested on its own, so one large gain can award several in a call. With 300
      // required, a jump from 140 to 230 awards the second star, then the first.
      if (Reached(counter, 0.75, required) && !StarReceived[1]) AwardStar(1);
      if (Reached(counter, 0.5, required) && !StarReceived[0]) AwardStar(0);
      break;
    }
    case kOneColor:
      hud::SetRatio(StaticBallTxt.get(), SameColor, required);
      if (SameColor >= required && !StarReceived[2]) AwardStar(2);
      if (Reached(SameColor, 0.75, required) && !StarReceived[1]) AwardStar(1);
      if (Reached(SameColor, 0.5, required) && !StarReceived[0]) AwardStar(0);
      break;
    case kTimer:
      // Takes stars back when the clock has gone up again. With 60 required, the second star is
      // earned at 15 seconds left and lost if the clock returns to 20. The third stays, since
      // earning it starts the win sequence.
      if (ScoreTimer >= 0.25 * required && StarReceived[1]) RevokeStar(1);
      if (ScoreTimer >= 0.5 * required && StarReceived[0]) RevokeStar(0);
      break;
    case kEndless:
      if (auto* t = StaticCurentScoreTxt.get()) t->SetInt(CurrentScore);
      SetBar(static_cast<float>(CurrentScore));
      if (auto* t = StaticHighScoreText.get()) {
        if (CurrentScore > HighScore)
          t->Set("New Record!");
        else
          t->SetInt(HighScore - CurrentScore);
      }
      break;
    default:
      break;
  }
}

void Score::UpdateCoinV() {
  hud::SetPadded(StaticCoinTxt.get(), CoinValue, 3);
}

void Score::RestartTimer() {
  // A revive can come before the previous routine has seen the death; one ticker at a time.
  if (timerRoutine_ != 0) StopCoroutine(timerRoutine_);
  timerRoutine_ = StartCoroutine(ScoreTimerValue());
}

engine::Routine Score::ScoreTimerValue() {
  for (;;) {
    if (Coin::isDeath) co_return;
    co_await Wait(1);
    const int required = RequiredScore;
    if (ScoreTimer > 0) {
      hud::SetMinutes(StaticCurentScoreTxt.get(), ScoreTimer);
      SetBar(1 - Fraction(ScoreTimer, static_cast<float>(required)));
    } else {
      SetBar(1);
      if (!StarReceived[2]) AwardStar(2);
    }
    if (ScoreTimer <= 0.25 * required && !StarReceived[1]) AwardStar(1);
    if (ScoreTimer <= 0.5 * required && !StarReceived[0]) AwardStar(0);
  }
}

// The waits grow by two seconds (35, 37, 39) while Distance climbs from 1 in steps of 0.1 until it
// passes 2.
engine::Routine Score::DistanceReduction() {
  while (BallsZ::Distance <= 2) {
    co_await Wait(distancetime);
    distancetime += 2;
    BallsZ::Distance += 0.1f;
    Audio::wait = Audio::waitOld / BallsZ::Distance;
  }
}

// --- the level's end ---

engine::Routine Score::SlowDown() {
  // Multiplying by 0.9 does not reach 0 in the time given: 17 steps leave about a sixth of the
  // speed. VictoryPanel sets it to 0 after 1.7 seconds, which ends this loop.
  while (Moving::ridespeed > 0) {
    Moving::ridespeed *= 0.9f;
    co_await Wait(0.1);
  }
}

// Codes as the callers pass them: 1 is a defeat, 2 to 4 stand for one to three stars, and 5 to 7
// for the same with the crown.
void Score::RecordResult(int code) {
  LastRecordedCode = code;
  // Stars, crown and frontier are kept together.
  engine::StoreTransaction result;
  MapManager::ChangeLevelState(CurrentLevel, code);
}

void Score::OpenResultPanel() {
  SetShown(LevelCompletedWindow, true);
  Play(VictoryAnim);
  SetShown(GameStats, false);
  if (auto* t = FinalCurrency.get()) t->SetInt(CoinValue);
}

void Score::RevealStar(int i) {
  const auto index = static_cast<size_t>(i);
  SetShown(VictoryStar[index], true);
  Play(VictoryStarAnim[index]);
}

void Score::ApplyFillColor(float fill) {
  engine::Image* image = VictoryFill.get();
  if (!image) return;
  if (fill >= 0.75f && StarReceived[2] && colorStatic.size() > 2)
    image->color = colorStatic[2];
  else if (fill >= 0.5f && StarReceived[1] && colorStatic.size() > 1)
    image->color = colorStatic[1];
}

engine::Routine Score::VictoryPanel() {
  levelEnded_ = true;
  Time::timeScale = 1;
  ParticleSpeed::StopParticle();
  activateDpanel::DeActivatePauseButton();
  co_await Wait(1.7);

  Moving::ridespeed = 0;
  PauseVideo(Video);
  Game::isPaused = true;
  Coin::isDeath = true;
  co_await Wait(0.3);

  // The crown goes to a win while FirstTry is still 0, so it must be read before it is set to 1
  // below.
  if (FirstTry != 0) {
    RecordResult(4);
  } else {
    CrownRecived = true;
    RecordResult(7);
  }
  FirstTry = 1;

  Audio::PauseMusic();
  OpenResultPanel();
  if (auto* t = DefeatVictoryText.get()) t->Set("Victory!");
  co_await Wait(0.4);

  StartCoroutine(VictoryFillAmount(50, 0));
  co_await Wait(0.7);

  if (CrownRecived) {
    if (auto* c = Crown.get()) c->SetEnabled(true);
    PlaySoundEffect(Audio::StaticAudioCurrency, AudioList::kCrown);
    Play(CrownAnim);
    co_await Wait(1.4);
  }

  if (StarReceived[0]) RevealStar(0);
  if (StarReceived[1]) {
    co_await Wait(0.4);
    RevealStar(1);
  }
  if (StarReceived[2]) {
    co_await Wait(0.4);
    RevealStar(2);
  }
  co_await Wait(0.7);

  for (int i = 0; i < 3; ++i) {
    if (!StarReceived[static_cast<size_t>(i)]) continue;
    Burst(VictoryStarParticle[static_cast<size_t>(i)], false);
    if (i == 2) PlaySoundEffect(Audio::StaticAudioCurrency, AudioList::kStarBurst);
  }
  if (CrownRecived && StarReceived[2]) Burst(CrownParticle, false);
  co_await Wait(0.5);

  if (VictoryPanelButton.size() > 1) Play(VictoryPanelButton[1]);
}

void Score::ActivateVictoryPanel() {
  if (LevelPurpose != kEndless) {
    StartCoroutine(NotEnoughVictoryPanel());
    return;
  }
  Time::timeScale = 1;
  PauseVideo(Video);
  Coin::isDeath = true;
  Game::isPaused = true;
  activateDpanel::DeActivateDeathPanel();
  OpenResultPanel();
  StartCoroutine(VictoryFillAmount(50, 0));
  // The count-up has already been started, but it reads HighScore afresh at each goal check, so a
  // run of 100 over a best of 80 is measured against 100 and fills the bar.
  if (CurrentScore > HighScore) {
    HighScore = CurrentScore;
    Prefs::SetInt(keys::HighScore, HighScore);
  }
}

engine::Routine Score::NotEnoughVictoryPanel() {
  levelEnded_ = true;
  Time::timeScale = 1;
  PauseVideo(Video);
  Coin::isDeath = true;
  Game::isPaused = true;

  // Without the first star nothing is recorded here; the defeat branch below records code 1. This
  // must come before FirstTry is set to 1, or no crown could be given.
  if (StarReceived[0]) {
    const bool second = StarReceived[1];
    if (FirstTry != 0) {
      RecordResult(second ? 3 : 2);
    } else {
      CrownRecived = true;
      RecordResult(second ? 6 : 5);
    }
  }

  activateDpanel::DeActivateDeathPanel();
  OpenResultPanel();
  FirstTry = 1;

  if (!StarReceived[0]) {
    if (!VictoryPanelButton.empty()) Play(VictoryPanelButton[0]);
    if (auto* icon = DefeatIcon.get()) icon->SetEnabled(true);
    if (auto* t = DefeatVictoryText.get()) t->Set("Defeat");
    RecordResult(1);
    co_await Wait(0.4);
    StartCoroutine(VictoryFillAmount(50, 0));
    co_return;
  }

  if (auto* t = DefeatVictoryText.get()) t->Set("Victory!");
  co_await Wait(0.4);
  StartCoroutine(VictoryFillAmount(50, 0));
  co_await Wait(0.7);

  if (CrownRecived) {
    if (auto* c = Crown.get()) c->SetEnabled(true);
    PlaySoundEffect(Audio::StaticAudioCurrency, AudioList::kCrown);
    Play(CrownAnim);
    co_await Wait(1.4);
  }

  if (StarReceived[0]) RevealStar(0);
  co_await Wait(0.4);
  if (StarReceived[1]) RevealStar(1);
  co_await Wait(0.4);
  if (StarReceived[2]) RevealStar(2);
  co_await Wait(0.7);

  if (!StarReceived[2]) co_return;
  for (const auto& effect : VictoryStarParticle) Burst(effect, true);
  PlaySoundEffect(Audio::StaticAudioCurrency, AudioList::kStarBurst);
  if (CrownRecived) Burst(CrownParticle, false);
  co_await Wait(0.5);
  if (VictoryPanelButton.size() > 1) Play(VictoryPanelButton[1]);
}

// Each tick moves the bar by 0.02, so a full bar takes about 50 ticks; callers pass 50 as percent
// to split the target into as many steps. score is where the shown count starts.
engine::Routine Score::VictoryFillAmount(int percent, float score) {
  if (CrownRecived) co_await Wait(1.4);
  const std::optional<int> target = CountUpTarget();
  if (!target) co_return;
  const CountUp count = CountUpOf(*target, percent);
  engine::Image* image = VictoryFill.get();
  float fill = image ? image->fillAmount() : 0.0f;

  if (LevelPurpose == kEndless) co_await Wait(0.5);
  PlaySoundEffect(Audio::StaticAudioSurce1, AudioList::kCountUp);
  if (LevelPurpose == kTimer) hud::SetMinutes(FinalScore.get(), static_cast<float>(RequiredScore));
  while (CountUpStep(count, fill, score)) co_await Wait(0.025);
  // The count can stop short of the result: 150 of 300 steps by 3 and ends after about 25 ticks
  // near 75, so the true figure is written here.
  ShowCountedResult(*target);
  StopSound(Audio::StaticAudioSurce1);
}

std::optional<int> Score::CountUpTarget() {
  switch (LevelPurpose) {
    case kScore:
    case kEndless:
      return CurrentScore;
    case kCombo:
      return Coin::combo;
    case kOneColor:
      return SameColor;
    case kTimer:  // counts the seconds survived
      return 0;
    default:
      return std::nullopt;
  }
}

Score::CountUp Score::CountUpOf(int target, int percent) {
  const int required = RequiredScore;
  // The callbacks hold a Ref and not a raw pointer, so a tick that finds this Score gone writes
  // nothing.
  const engine::Ref<Score> self = this;
  auto showCount = [self](float counted) {
    if (Score* s = self.get())
      if (auto* t = s->FinalScore.get()) t->SetInt(static_cast<int>(counted));
  };
  if (LevelPurpose == kEndless)  // against the best score, which may change as the count starts
    return {
        static_cast<float>(target) / static_cast<float>(percent),
        [target] { return Fraction(static_cast<float>(target), static_cast<float>(HighScore)); },
        showCount, false};
  if (LevelPurpose == kTimer) {
    const float survived = static_cast<float>(required) - ScoreTimer;
    // Whole seconds per tick: 300 / 50 is 6. With 150 seconds left, the bar stops at half after
    // about 25 ticks, having counted from 5:00 down to about 2:30.
    const int step = percent != 0 ? required / percent : 0;
    return {static_cast<float>(step),
            [survived, required] { return Fraction(survived, static_cast<float>(required)); },
            [self, required](float counted) {
              if (Score* s = self.get())
                hud::SetMinutes(s->FinalScore.get(), static_cast<float>(required) - counted);
            },
            true};
  }
  return {static_cast<float>(target) / static_cast<float>(percent),
          [target, required] {
            return Fraction(static_cast<float>(target), static_cast<float>(required));
          },
          showCount, true};
}

// Without an image the local fill still advances, so the loop ends either way. The test against 1
// is needed because a goal can exceed 1, as with 400 points of 300.
bool Score::CountUpStep(const CountUp& count, float& fill, float& counted) {
  fill = engine::Mathf::Clamp01(fill + 0.02f);
  if (engine::Image* i = VictoryFill.get()) {
    i->SetFillAmount(fill);
    fill = i->fillAmount();
  }
  counted += count.step;
  count.show(counted);
  if (fill < count.goal() && fill < 1) {
    if (count.tinted) ApplyFillColor(fill);
    return true;
  }
  return false;
}

void Score::ShowCountedResult(int target) {
  if (LevelPurpose == kTimer) {
    hud::SetMinutes(FinalScore.get(), ScoreTimer);  // "0:00" once the time ran out
    return;
  }
  engine::Text* t = FinalScore.get();
  if (!t) return;
  // ActivateVictoryPanel has already raised HighScore by now, so after a record the two scores are
  // equal and the last branch is taken.
  if (LevelPurpose != kEndless)
    t->SetInt(target);
  else if (CurrentScore < HighScore)
    t->SetInt(CurrentScore);
  else
    t->Set("New Record!");
}

// These values must match the initialisers in the class, such as 300 for RequiredScore. StaticStar
// is emptied here because references that clear themselves would still leave their entries in the
// vector.
void Score::ResetStatics() {
  RequiredScore = 300;
  StaticStar = {};
  colorStatic = {};
  OldColor = {};
  StarReceived = {};
  LevelPurpose = 0;
  Victory = false;
  CoinValue = 0;
  CurrentScore = 0;
  CurrentLevel = 0;
  FirstTry = 0;
  MaxCombo = 0;
  SameColor = 0;
  VideoSpeed = 0;
  ScoreTimer = 0;
  HighScore = 0;
  LastRecordedCode = 0;
}
