/*
 * Runs one ball on the road: its colour, and what happens when something touches it. The gate
 * above it sets the colour through UpdateCollor on each respawn, or turns the ball into a bonus
 * drop through Bonus. OnTriggerEnter then sorts touches by tag and colour into a collect, a miss,
 * a death or a temporary hiding. The combo, the death flag and the points per ball are shared by
 * all balls. Both kinds of death end in the Death routine, which gives way to a win.
 */
#include "game/gameplay/Coin.h"

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "game/core/ColorIndex.h"
#include "game/core/Game.h"
#include "game/core/MaterialList.h"
#include "game/core/Moving.h"
#include "game/core/Player.h"
#include "game/core/Saturating.h"
#include "game/core/Tags.h"
#include "game/core/activateDpanel.h"
#include "game/gameplay/Check.h"
#include "game/gameplay/ComboColor.h"
#include "game/gameplay/KomboScript.h"
#include "game/gameplay/RunStats.h"
#include "game/gameplay/Score.h"
#include "game/presentation/ParticleSpeed.h"
#include "game/services/Analytics.h"
#include "game/services/Audio.h"
#include "game/services/Vibration.h"

using engine::Random;
using engine::Wait;

namespace {

// Gate balls have no white look: a white gate colour leaves the ball as it was.
bool GateLook(int color) {
  return colors::HasLook(color) && color != colors::kWhite;
}

// The search begins at the transform itself and climbs the parents, so the closest gate wins; null
// when there is none.
Check* NearestGate(const engine::Transform* t) {
  for (; t; t = t->parent())
    if (Check* c = t->gameObject()->GetComponent<Check>()) return c;
  return nullptr;
}

void PlayEffect(const engine::Ref<engine::ParticleSystem>& ps) {
  if (auto* p = ps.get()) p->Play();
}

bool EndlessRun() {
  return Score::LevelPurpose == Score::kEndless;
}

}  // namespace

void Coin::Start() {
  check = NearestGate(transform());
  CacheLook();
  mycollider = GetComponent<engine::Collider>();
}

void Coin::CacheLook() {
  if (!MeshRender) {
    // The ball's own renderer is on its visual, below the ball object.
    MeshRender = GetComponentInChildren<engine::MeshRenderer>(true);
  }
}

void Coin::ApplyLook() {
  if (!GateLook(collor)) return;
  CacheLook();
  if (auto* r = MeshRender.get()) ApplyColorLook(*r, collor);
}

// The object itself stays, because its gate reuses it: UpdateCollor turns the visual, the collider
// and CanTachIt back on at the next respawn.
void Coin::Hide() {
  if (auto* v = visual.get()) v->SetActive(false);
  if (auto* c = mycollider.get()) c->SetEnabled(false);
  CanTachIt = false;
}

void Coin::UpdateCollor() {
  // Check calls Bonus just before this in the same recolouring; returning here keeps a ball that
  // became a bonus from being shown again.
  if (isBonus) return;
  if (auto* v = visual.get()) v->SetActive(true);
  // The gate may recolour the ball before Start has cached the collider.
  if (!mycollider) mycollider = GetComponent<engine::Collider>();
  if (auto* c = mycollider.get()) c->SetEnabled(true);
  CanTachIt = true;
  check = NearestGate(transform());
  // A ball without a gate keeps the colour it had.
  if (Check* gate = check.get()) collor = gate->color;
  ApplyLook();
}

void Coin::StartColor() {
  CacheLook();
  // Takes the colour from the run's set by the ball's own number instead of from a gate; a number
  // outside the set gives 0.
  collor = UsedColor(CoinNumber);
  ApplyLook();
}

void Coin::Bonus() {
  const int level = Score::CurrentLevel;
  // Levels 1 and 2 drop no bonuses outside endless runs, and the ball stays an ordinary one.
  if (level <= 2 && !EndlessRun()) return;
  isBonus = true;
  // The sum of two dice: 6 comes up in 5 of 36 throws, about 14%, and gives the reward box.
  const int d = Random::Range(1, 7) + Random::Range(1, 7);
  const engine::PrefabPtr* chosen = nullptr;
  if (d == 6) {
    chosen = &RBoxBonus;
  } else {
    // The upper bound is exclusive, so up to level 5 the draw is 0..2 and double score can't come
    // up; later levels and endless runs draw 0..3.
    const int n = level <= 5 && !EndlessRun() ? 3 : 4;
    switch (Random::Range(0, n)) {
      case 0:
        chosen = &WhiteBonus;
        break;
      case 1:
        chosen = &CBonus;
        break;
      case 2:
        chosen = &SDBonus;
        break;
      default:
        chosen = &BonusX2;
        break;
    }
  }
  if (chosen && *chosen) {
    const engine::Vector3 p = transform()->position();
    engine::Instantiate(**chosen, *gameObject()->scene(), {p.x, p.y + 0.15f, p.z});
  }
  // Only the visual goes. The collider stays on until the next touch, when OnTriggerEnter hides
  // the whole ball.
  if (auto* v = visual.get()) v->SetActive(false);
}

void Coin::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* toucher = other.gameObject();
  const int player = Player::Pcollor;
  const bool white = player == colors::kWhite;

  // Only a ball the player should have taken counts as missed: its colour matches, it is still
  // collectable and it is no bonus. With a white ball every colour matches, so nothing is counted.
  if (collor == player && toucher->CompareTag(tags::kMiss) && CanTachIt && !white && !isBonus)
    MissPenalty();
  if (toucher->CompareTag(tags::kBack)) StartCoroutine(BackControl());
  if (isBonus) Hide();
  if (!toucher->CompareTag(tags::kPlayer) || isBonus) return;
  if (collor == player || white) {
    Collect();
    return;
  }
  // A wrong ball touched while a death is already under way is ignored, so one death isn't counted
  // twice.
  if (!isDeath) Die(toucher);
}

void Coin::MissPenalty() {
  ++RunStats::misses;
  ComboColor::isCurrency = false;
  switch (Score::LevelPurpose) {
    case Score::kScore:
    case Score::kEndless:
      KomboScript::Miss();
      combo = 0;
      break;
    case Score::kCombo:
      // A missed ball ends a combo run: a death like any other, counted the same.
      ++RunStats::deaths;
      Analytics::Death(Score::CurrentLevel);
      KomboScript::Miss();
      RideSpeedSave = Moving::StartSpeed;
      isDeath = true;
      activateDpanel::DeActivatePauseButton();
      StartCoroutine(Death(2));
      StartCoroutine(SlowDown());
      break;
    case Score::kOneColor:
      Score::SameColor = SubtractSaturating(Score::SameColor, 2);
      // The combo carries the number the popup shows, here the new same-colour count and in a
      // timer run the 10 seconds added.
      combo = Score::SameColor;
      KomboScript::KLICK();
      Score::UpdateScore();
      break;
    case Score::kTimer:
      combo = 10;
      KomboScript::Miss();
      Score::ScoreTimer += 10;
      Score::UpdateScore();
      break;
    default:
      break;
  }
}

// Every goal sets the combo before the popup call, which displays it.
void Coin::Collect() {
  ++RunStats::collected;
  ComboColor::isCurrency = false;
  switch (Score::LevelPurpose) {
    case Score::kOneColor:
      Score::SameColor = AddSaturating(Score::SameColor, ScoreForCollect);
      combo = Score::SameColor;
      KomboScript::KLICK();
      break;
    case Score::kTimer:
      // Normally 2 seconds come off the timer, and 4 while the double bonus has ScoreForCollect at
      // 2.
      combo = 2 * ScoreForCollect;
      Score::ScoreTimer -= static_cast<float>(combo);
      KomboScript::KLICK();
      break;
    default:
      // The combo grows first and is then paid out, so from 0 the first balls give 1, 2, 3 points
      // and so on. Once it has reached MaxCombo, each further ball pays MaxCombo.
      if (combo < Score::MaxCombo)
        combo += ScoreForCollect;
      else
        combo = Score::MaxCombo;
      KomboScript::KLICK();
      Score::CurrentScore = AddSaturating(Score::CurrentScore, combo);
      break;
  }
  Audio::CollectSound();
  Hide();
  PlayEffect(Player::ps1);
  PlayEffect(Player::ps2);
  vibration::Vibrate(16);
  Score::UpdateScore();
}

void Coin::Die(engine::GameObject* toucher) {
  ++RunStats::deaths;
  Audio::DeathSound();
  PlayEffect(Player::ps3);
  PlayEffect(Player::ps4);
  // The speed is saved from StartSpeed because ridespeed is set to 0 below; level 1 saves one
  // less.
  RideSpeedSave = Score::CurrentLevel == 1 ? Moving::StartSpeed - 1 : Moving::StartSpeed;
  ParticleSpeed::StopParticle();
  StartCoroutine(Death(1));
  Game::isPaused = true;
  isDeath = true;
  toucher->SetActive(false);
  activateDpanel::DeActivatePauseButton();
  Audio::PauseMusic();
  Moving::ridespeed = 0;
  if (auto* v = Score::StaticVideo.get()) v->Pause();
  vibration::Vibrate(100);
  Analytics::Death(Score::CurrentLevel);
  // The ball is gone at once and the panel comes a second later: a popup says why first.
  ComboColor::isCurrency = false;
  KomboScript::WrongColor();
}

namespace {
// A win in the meantime skips the death panel and the restart. The win flag lives for one frame
// only (the score keeper turns it into the result routine), so the running result is asked too,
// before and after the wait.
bool WinUnderway() {
  // With no game or score object present, only the Victory flag can report a win.
  if (Score::Victory) return true;
  const Game* g = Game::game.get();
  const Score* s = g ? g->score.get() : nullptr;
  return s && s->ResultRunning();
}
}  // namespace

// Die passes 1 second and a missed ball in a combo run passes 2, time for SlowDown to be seen. The
// win is asked about again after every wait, since it can start during one.
engine::Routine Coin::Death(float Wait_) {
  if (WinUnderway()) co_return;
  co_await Wait(Wait_);
  if (WinUnderway()) co_return;
  if (Score::CurrentLevel != 1) {
    Audio::PauseMusic();
    Game::isPaused = true;
    activateDpanel::ActivateDeathPanel();
    if (auto* v = Score::StaticVideo.get()) v->Pause();
    if (Game::ReviveCost >= 2) activateDpanel::CantRewive();
    co_return;
  }
  // Level 1 has no death panel: after another second the run restarts by itself, so a wrong ball
  // there leads to Replay about 2 seconds later.
  co_await Wait(1);
  if (WinUnderway()) co_return;
  if (Game* g = Game::game.get()) g->Replay(2);
}

engine::Routine Coin::SlowDown() {
  while (Moving::ridespeed > 0) {
    // Each step keeps 90% of the speed, so after 20 steps, about 2 seconds, roughly 12% is left
    // when Death goes on.
    Moving::ridespeed *= 0.9f;
    co_await Wait(0.1);
  }
}

// Hides the ball for 6 seconds after the back sweeper touches it, then brings it back with its
// colour unchanged. The references are asked for again after the wait because their objects may be
// gone by then.
engine::Routine Coin::BackControl() {
  if (auto* c = mycollider.get()) c->SetEnabled(false);
  CanTachIt = false;
  if (auto* v = visual.get()) v->SetActive(false);
  co_await Wait(6);
  if (auto* v = visual.get()) v->SetActive(true);
  if (auto* c = mycollider.get()) c->SetEnabled(true);
  CanTachIt = true;
}

void Coin::ResetStatics() {
  combo = 0;
  isDeath = false;
  RideSpeedSave = 0;
  // The neutral value is 1, not 0: it is added per ball and doubled by the bonus.
  ScoreForCollect = 1;
}
