#pragma once
// The game's real scenes booted headless past the first launch, on a fresh in-memory store, with
// a recording advert service and analytics: for the shop's panels and the advert gateway, which
// cross the menu and the run scenes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/Scenes.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Widgets.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/core/Player.h"
#include "game/core/Tags.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Score.h"
#include "game/meta/FirstLaunchControl.h"
#include "game/meta/Keys.h"
#include "game/meta/Menu.h"
#include "tests/engine/EngineFixture.h"

class WalletTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Services::Reset();
  }

  // Loads one of the game's scenes and runs its first frame.
  void BootScene(int index) {
    engine::Prefs::SetInt(keys::FirstLaunch, 1);
    // Today's reward is claimed and today's refill done: the allowance is what the test stored.
    if (!engine::Prefs::HasKey(keys::LastRewardTime))
      engine::Prefs::SetString(keys::LastRewardTime,
                               engine::FormatRoundTrip(engine::Services::clock().Now()));
    engine::Prefs::SetInt(keys::FirstRewardOfTheDayClaimed, 1);
    FirstLaunchControl::OverallPoints = 1000;
    RegisterScenes();
    runtime.Boot(index);
    runtime.Step();
  }
  engine::GameObject* Find(const char* name) {
    return engine::SceneManager::GetActiveScene()->Find(name);
  }
  engine::Button* ButtonOf(const char* name) {
    engine::GameObject* go = Find(name);
    return go ? go->GetComponent<engine::Button>() : nullptr;
  }
  void Press(const char* name) {
    engine::Button* b = ButtonOf(name);
    ASSERT_NE(b, nullptr) << name;
    b->Click();
  }
  // The text of the label of that name (other objects may share the name).
  std::string Label(const char* name) {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
      for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true))
        if (t->gameObject()->name == name) return t->text;
    ADD_FAILURE() << "no label " << name;
    return {};
  }
  bool Shown(const char* name) { return Find(name)->activeInHierarchy(); }

  // A run of level 7 whose ball has just died on a ball of another colour, its death panel up.
  void DieInARun() {
    Score::CurrentLevel = 7;
    Score::LevelPurpose = Score::kScore;
    Score::RequiredScore = 100000;
    Moving::StartSpeed = 8;
    Game::UsedColors = {0, 1, 2};
    BootScene(2);
    engine::GameObject* player = runtime.scene()->FindWithTag(tags::kPlayer);
    Coin* coin = runtime.scene()->CreateObject("Killer")->AddComponent<Coin>();
    coin->collor = Player::Pcollor == 0 ? 1 : 0;
    coin->OnTriggerEnter(*player->GetComponent<engine::Collider>());
    runtime.RunSeconds(1.1);
    ASSERT_TRUE(Shown("DeathPanel"));
  }

  engine::RecordingAdverts& ads =
      engine::Services::Install(std::make_unique<engine::RecordingAdverts>());
  engine::RecordingAnalytics& analytics =
      engine::Services::Install(std::make_unique<engine::RecordingAnalytics>());
};
