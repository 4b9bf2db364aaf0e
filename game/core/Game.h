#pragma once
// The run controller: prepares a run when its scene is created, keeps the wallet labels current,
// pauses and resumes, runs the resume countdown and the speed ramp after a revive, and leaves
// the run for the menu or another run scene.

#include <vector>

#include "engine/core/ResetHooks.h"
#include "engine/media/Media.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Widgets.h"

class Score;

class Game : public engine::Component {
 public:
  // Shared run state: process-wide, never reset by a scene load.
  static inline int BonusFrequency = 100;
  static inline bool isPaused = false;
  static inline int ReviveCost = 0;
  static inline bool GameStart = false;
  static inline int ClipValue = 0;
  static inline std::vector<int> UsedColors;
  static inline engine::Ref<Game> game;
  static inline int LowQualityVideo = 0;
  // Puts the values above back as a fresh process has them (references clear themselves when
  // their scene unloads); engine::ResetEngine runs it.
  static void ResetStatics();
  static inline const bool resetHook = engine::AddResetHook(&ResetStatics);

  // Scene-set.
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> BackContntrol;
  engine::Ref<engine::GameObject> LivePanel;  // plays "OpenLivesPanel" / "CloseLivesPanel"
  engine::Ref<engine::Text> TimerText;
  engine::Ref<engine::VideoPlayer> video;
  std::vector<engine::VideoClipPtr> clip;
  std::vector<engine::VideoClipPtr> LowQualityClip;
  engine::Ref<engine::Text> LivesValue;
  // Says how to read LivesValue, whose order turns around with the run's first revive.
  engine::Ref<engine::Text> LivesCaption;
  engine::Ref<engine::Text> Lives;
  engine::Ref<engine::Text> Currency;
  engine::Ref<Score> score;

  void Awake() override;
  void Start() override;
  // The player left the game (focus lost, app sent away): a riding run pauses the way the pause
  // button pauses it, overlay included, and stays paused on return until the player resumes.
  void OnApplicationPause(bool paused) override;

  void UpdateValues();
  static void Pause();
  static void Play();
  void PauseButton();
  void PlayButton();
  void BackToMenu();
  void Replay(int sceneIndex);

  // The resume countdown and the speed ramp; the revive operations start the countdown.
  engine::Routine Rewivel();
  engine::Routine SpeedUp();

  void RewardRevive();
  void RewiveAd();
  void RewiveLives();
  // Whether the wallet's lives pay for a revive at its current price.
  static bool LivesPayTheRevive();
  void CloseLivePanel();

  // The settings panel stops the run while it is open and gives it back as it was.
  static void HoldForSettings();
  static void ReleaseFromSettings();

 private:
  void BankRunCurrency();
  static void CreateRunKeys();
  bool currencyBanked_ = false;  // this run's currency is in the wallet
  static inline float settingsHeldTimeScale_ = 1;
  static inline bool settingsHeldPause_ = false;
};
