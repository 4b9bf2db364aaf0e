/*
 * Decides in Start whether the rating prompt is due and records the player's answer. Start shows
 * the overlay only if the run count, the level and the time since launch all suffice; Rate and
 * DontRate end the asking for good through Answered, while RemindeLater rewrites the counters to
 * postpone it.
 */
#include "game/services/RateGame.h"

#include "engine/platform/Services.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/meta/Keys.h"
#include "game/meta/MapManager.h"
#include "game/services/Analytics.h"

using engine::Prefs;

void RateGame::ResetStatics() {
  SessionCount = 0;
  AsqAfterValue = 0;
}

void RateGame::Start() {
  AllreadyRated = Prefs::GetInt(keys::AllreadyRated, 0);
  if (AllreadyRated != 0) return;
  AsqAfterValue = Prefs::GetInt(keys::AsqAfterValue, AsqAfterValue);
  SessionCount = Prefs::GetInt(keys::SessionCount, SessionCount);
  // Real time, so pauses and slow motion count in full.
  if (SessionCount >= AsqAfterValue + kRunsBeforeAsking &&
      MapManager::CurrentLevel >= kFrontierLevel &&
      engine::Time::realtimeSinceStartup() >= kSecondsAfterLaunch)
    if (engine::GameObject* overlay = RateOverlay.get()) overlay->SetActive(true);
}

// The answer counts even when the store page cannot be opened.
void RateGame::Rate() {
  engine::Services::urlOpener().Open(engine::Services::config().storePageUrl);
  Answered();
  Analytics::Rate();
}

void RateGame::DontRate() {
  Answered();
  Analytics::DontRate();
}

// The count restarts at 12 and the prompt is due at 10 + 12 = 22, hence ten more runs. The two
// values belong together: a count of 12 with a wait of 0 would be due at once.
void RateGame::RemindeLater() {
  SessionCount = kRunsBeforeAsking;
  AsqAfterValue = kRunsAfterLater;
  engine::StoreTransaction answer;
  Prefs::SetInt(keys::SessionCount, SessionCount);
  Prefs::SetInt(keys::AsqAfterValue, AsqAfterValue);
  Analytics::RateLater();
}

void RateGame::Answered() {
  AllreadyRated = 1;
  Prefs::SetInt(keys::AllreadyRated, AllreadyRated);
}
