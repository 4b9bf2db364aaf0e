/*
 * Runs one ride from setup to exit, with much of its state in statics that outlive the scene.
 * Awake picks the video clip and the bonus chance, and Start clears what the last run left. A
 * revive, by advert or by lives, raises ReviveCost, refreshes the labels and starts Rewivel, which
 * counts down and then hands over to SpeedUp to bring the ride speed back. BackToMenu and Replay
 * request the next scene, lift the pause and bank the run's currency.
 */
#include "game/core/Game.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/Time.h"
#include "game/core/Moving.h"
#include "game/core/Saturating.h"
#include "game/core/activateDpanel.h"
#include "game/gameplay/Check.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Score.h"
#include "game/meta/Keys.h"
#include "game/meta/Menu.h"
#include "game/meta/SceneIndex.h"
#include "game/meta/Wallet.h"
#include "game/presentation/Clips.h"
#include "game/presentation/ParticleSpeed.h"
#include "game/services/AdsMain.h"
#include "game/services/Analytics.h"
#include "game/services/Audio.h"

using engine::Prefs;
using engine::Random;
using engine::Time;
using engine::Wait;

namespace {

void ShowPrice(engine::Text* label, int first, int second) {
  if (!label) return;
  label->text = std::to_string(first);
  label->text += '/';
  label->text += std::to_string(second);
}

}  // namespace

void Game::Awake() {
  // The current value doubles as the default, so a missing key leaves it unchanged.
  LowQualityVideo = Prefs::GetInt(keys::LowQualityVideo, LowQualityVideo);
  const auto& clips = LowQualityVideo != 0 ? LowQualityClip : clip;
  // A ClipValue outside the chosen list leaves the player's own clip in place.
  if (auto* player = video.get();
      player && ClipValue >= 0 && ClipValue < static_cast<int>(clips.size()))
    player->clip = clips[static_cast<size_t>(ClipValue)];
  switch (ClipValue) {
    case 0:
    case 3:
      Score::VideoSpeed = 0.1f;
      break;
    case 1:
    case 2:
    case 4:
    case 5:
      Score::VideoSpeed = 0.2f;
      break;
    default:
      break;
  }
  GameStart = true;
  Check::CheckBonusFrequency = BonusFrequency;
  // Endless runs draw from 0 and the others from 30, so with the starting BonusFrequency of 100 a
  // goal run never gets a chance below 30.
  const int low = Score::LevelPurpose == Score::kEndless ? 0 : 30;
  Check::BonusChance = Random::Range(low, BonusFrequency);
  UpdateValues();
}

void Game::Start() {
  isPaused = false;
  Coin::isDeath = false;
  Coin::ScoreForCollect = 1;
  ReviveCost = 0;
  game = this;
  CreateRunKeys();
}

// The keys a ride may write first (a reward box picked up, a new best), made before it rides
// where the store has none, holding what the game reads for a missing key: a write in the ride
// then only overwrites. (The lives are not among them: a revive's first write comes after the
// wallet was read and set, and a run started from launch values sets it after this start.)
void Game::CreateRunKeys() {
  const std::pair<std::string_view, int> keys[] = {
      {keys::InGameRewardBoxRecived, Menu::InGameRewardBoxRecived},
      {keys::HighScore, Score::HighScore},
  };
  // Only absent keys are written, so a value already in the store is never replaced here.
  for (const auto& [key, value] : keys)
    if (!Prefs::HasKey(key)) Prefs::SetInt(key, value);
}

// Coming back (paused false) does nothing, so the run stays paused. Going through the button's own
// click, not Pause(), also runs whatever else is wired to it; with the button hidden, nothing is
// paused.
void Game::OnApplicationPause(bool paused) {
  if (!paused || isPaused) return;
  engine::GameObject* pause = activateDpanel::StaticPauseButton.get();
  if (!pause || !pause->activeInHierarchy()) return;
  if (auto* button = pause->GetComponent<engine::Button>()) button->Click();
}

// ReviveCost 0 means no revive yet, when the price is one life and the label reads cost first.
// With 5 lives it shows "1/5"; after a first revive paid with a life it shows "4/2", lives first,
// and the caption turns with it.
void Game::UpdateValues() {
  if (auto* t = Lives.get()) t->SetInt(Menu::TotalLives);
  if (auto* t = Currency.get()) t->SetInt(Menu::TotalCurrency);
  if (ReviveCost != 0)
    ShowPrice(LivesValue.get(), Menu::TotalLives, ReviveCost);
  else
    ShowPrice(LivesValue.get(), 1, Menu::TotalLives);
  if (auto* t = LivesCaption.get()) t->Set(ReviveCost != 0 ? "lives / cost" : "cost / lives");
}

// Static, so it cannot reach this run's video; PauseButton is the variant that stops the video
// too.
void Game::Pause() {
  Time::timeScale = 0;
  isPaused = true;
  Audio::PauseMusic();
}

void Game::Play() {
  Time::timeScale = 1;
  isPaused = false;
  Audio::PlayMusic();
}

void Game::PauseButton() {
  Time::timeScale = 0;
  isPaused = true;
  if (auto* v = video.get()) v->Pause();
  Audio::PauseMusic();
}

void Game::PlayButton() {
  Time::timeScale = 1;
  isPaused = false;
  if (auto* v = video.get()) v->Play();
  Audio::PlayMusic();
}

// The flag belongs to the component, so each new run scene can bank again. The music position is
// saved on every call, even when the currency was already paid.
void Game::BankRunCurrency() {
  // Replay and menu buttons can both be pressed before the scene changes: pay the run once.
  engine::StoreTransaction result;
  if (!currencyBanked_) {
    currencyBanked_ = true;
    const std::string source = Score::LevelPurpose == Score::kEndless
                                   ? std::string("run:endless")
                                   : "run:level:" + std::to_string(Score::CurrentLevel);
    wallet::Add(wallet::Purse::kCurrency, Score::CoinValue, source);
  }
  Audio::MusicTime = Audio::MusicPosition();
  Prefs::SetFloat(keys::MusicTime, Audio::MusicTime);
}

// The load is requested first, yet the rest still runs on this object. Time scale, pause, death
// and price are process-wide, so without these resets the menu would inherit a stopped clock or a
// raised price.
void Game::BackToMenu() {
  engine::SceneManager::LoadScene(scenes::kMenu);
  Time::timeScale = 1;
  isPaused = false;
  GameStart = false;
  Coin::isDeath = false;
  activateDpanel::DeActivateDeathPanel();
  SetShown(BackContntrol, false);
  ReviveCost = 0;
  BankRunCurrency();
  if (auto* v = video.get()) v->SetEnabled(false);
}

void Game::Replay(int sceneIndex) {
  engine::SceneManager::LoadScene(sceneIndex);
  Time::timeScale = 1;
  isPaused = false;
  Coin::isDeath = false;
  SetShown(BackContntrol, false);
  ReviveCost = 0;
  BankRunCurrency();
}

// Holds the ride at speed 0 through a countdown of about three seconds. Each text is fetched again
// after a wait, because its reference may have emptied meanwhile.
engine::Routine Game::Rewivel() {
  Moving::ridespeed = 0;
  SetShown(BackContntrol, true);
  activateDpanel::ActivatePauseButton();
  Audio::PlayMusic();
  if (auto* t = TimerText.get()) {
    t->SetEnabled(true);
    t->Set("3");
  }
  co_await Wait(0.1);
  SetShown(Player, true);
  co_await Wait(1);
  if (auto* t = TimerText.get()) t->Set("2");
  co_await Wait(1);
  if (auto* t = TimerText.get()) t->Set("1");
  co_await Wait(1);
  if (auto* t = TimerText.get()) t->SetEnabled(false);
  // Must be cleared before SpeedUp starts, whose loop ends at once while isDeath is set.
  Coin::isDeath = false;
  isPaused = false;
  activateDpanel::DeActivateDeathPanel();
  SetShown(BackContntrol, false);
  ParticleSpeed::PlayParticle();
  StartCoroutine(SpeedUp());
  if (auto* v = Score::StaticVideo.get()) v->Play();
}

engine::Routine Game::SpeedUp() {
  while (Moving::ridespeed < Coin::RideSpeedSave && !Coin::isDeath) {
    Moving::ridespeed += Coin::RideSpeedSave / 50.0f;
    co_await Wait(0.05);
  }
}

// Only asks for the advert; the revive itself is RewiveAd.
void Game::RewardRevive() {
  if (auto* ads = AdsMain::initialize.get()) ads->ShowRewardedVideo(AdsMain::kRevive);
}

// Takes no lives but still raises the price by 2, so a first revive by advert makes the next one
// by lives cost 2 instead of 1.
void Game::RewiveAd() {
  isPaused = false;
  StartCoroutine(Rewivel());
  activateDpanel::DeActivateDeathPanel();
  ReviveCost = AddSaturating(ReviveCost, 2);
  if (auto* v = Score::StaticVideo.get()) v->Play();
  // The price label shows TotalLives/ReviveCost now; the panel's wallet header follows too.
  UpdateValues();
  Coin::isDeath = false;
  if (Score::LevelPurpose == Score::kTimer)
    if (auto* s = score.get()) s->RestartTimer();
}

// The second test covers the first revive, whose stored price is 0 though it costs a life: with 0
// lives, 0 - 0 passes the first test and only the second refuses.
bool Game::LivesPayTheRevive() {
  return SubtractSaturating(Menu::TotalLives, ReviveCost) >= 0 && Menu::TotalLives > 0;
}

void Game::RewiveLives() {
  if (!LivesPayTheRevive()) {
    // Too few lives: the lives panel opens over the death panel and the run stays dead until
    // the player buys lives and presses the button again, or leaves.
    clips::Play(LivePanel.get(), "OpenLivesPanel");
    return;
  }
  isPaused = false;
  StartCoroutine(Rewivel());
  activateDpanel::DeActivateDeathPanel();
  // The charge uses the old price, so it must come before the raise below. Starting with 5 lives,
  // the first revive takes 1 and leaves 4, the second takes 2 and leaves 2, and the third, at
  // price 4, is refused.
  if (ReviveCost != 0) {
    Analytics::RevivedLives(ReviveCost);
    wallet::Add(wallet::Purse::kLives, -ReviveCost, "revive:lives");
  } else {
    wallet::Add(wallet::Purse::kLives, -1, "revive:lives");
    Analytics::RevivedLives(1);
  }
  ReviveCost += 2;
  if (auto* v = Score::StaticVideo.get()) v->Play();
  // The price label shows TotalLives/ReviveCost now; the panel's wallet header follows too.
  UpdateValues();
  Coin::isDeath = false;
  if (Score::LevelPurpose == Score::kTimer)
    if (auto* s = score.get()) s->RestartTimer();
}

void Game::CloseLivePanel() {
  clips::Play(LivePanel.get(), "CloseLivesPanel");
}

// Saves the state rather than assuming a running game, so settings opened from a paused run return
// to a paused run. Each hold needs its release before the next, or the stopped state would be
// saved over the real one.
void Game::HoldForSettings() {
  settingsHeldTimeScale_ = Time::timeScale;
  settingsHeldPause_ = isPaused;
  Time::timeScale = 0;
  isPaused = true;
}

void Game::ReleaseFromSettings() {
  Time::timeScale = settingsHeldTimeScale_;
  isPaused = settingsHeldPause_;
}

void Game::ResetStatics() {
  BonusFrequency = 100;
  isPaused = false;
  ReviveCost = 0;
  GameStart = false;
  ClipValue = 0;
  UsedColors = {};
  LowQualityVideo = 0;
  // A scale of 1 means a release without an earlier hold leaves time running.
  settingsHeldTimeScale_ = 1;
  settingsHeldPause_ = false;
}
