/*
 * Builds a scene in code and hands the tests direct pointers into it, so a test can launch a run,
 * trigger pickups and read the resulting widgets. Launch stores the level's goal in Score's static
 * fields, boots the scene through Build and steps one frame. The Build helpers run in a fixed
 * order because later ones read what earlier ones left in the shared rig. After that, tests drive
 * the scene through CollectBall, MissBall, Touch and RunSeconds, and inspect the rig or the
 * recorded events.
 */
#pragma once
// A small run scene for the score, result, bonus and popup tests: a score keeper with its
// display and result panel, a bonus panel, the popup spawner, the death panel switches and the
// player's ball, each wired the way the run scene wires them. Analytics events are recorded.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Services.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/store/ProgressStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "game/core/Game.h"
#include "game/core/Moving.h"
#include "game/core/Player.h"
#include "game/core/Tags.h"
#include "game/core/activateDpanel.h"
#include "game/gameplay/BonusPanel.h"
#include "game/gameplay/BonusPickups.h"
#include "game/gameplay/Clicer.h"
#include "game/gameplay/ClicerParent.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/ComboColor.h"
#include "game/gameplay/KomboScript.h"
#include "game/gameplay/Score.h"
#include "game/meta/Menu.h"
#include "game/services/CallPurposeTutorial.h"
#include "game/services/RateGame.h"
#include "tests/engine/EngineFixture.h"

// Plain pointers into the scene that Build creates; the rig deletes nothing. All are null or empty
// until Launch has run, and game stays null after a launch with withGame false. Many widgets are
// also assigned to a component's field, so a test reads the same object the game code writes to.
struct RunRig {
  Score* score = nullptr;
  Game* game = nullptr;
  BonusPanel* bonus = nullptr;
  ClicerParent* popups = nullptr;
  activateDpanel* panel = nullptr;
  engine::GameObject* player = nullptr;
  engine::Collider* playerCollider = nullptr;
  engine::Text *current = nullptr, *ballCount = nullptr, *coins = nullptr, *highScore = nullptr;
  engine::Text *verdict = nullptr, *finalScore = nullptr, *finalCurrency = nullptr;
  engine::Slider* bar = nullptr;
  engine::Image *fill = nullptr, *crown = nullptr, *defeatIcon = nullptr;
  // Filled by push_back and not cleared by Build, so the indices match Score::Star only for the
  // first Launch of a fixture.
  std::vector<engine::Image*> stars;
  engine::GameObject *window = nullptr, *stats = nullptr, *deathPanel = nullptr;
  engine::GameObject *reviveAd = nullptr, *reviveLives = nullptr, *pauseButton = nullptr;
  engine::Text* livesLabel = nullptr;
  std::array<engine::Text*, 3> bonusCounts{};
  std::array<engine::Image*, 3> bonusImages{};
  std::array<engine::Animation*, 3> bonusAttention{};
  engine::Animation *replayAttention = nullptr, *menuAttention = nullptr, *crownAnim = nullptr;
};

class GoalsTest : public EngineTest {
 protected:
  // The base SetUp runs first, then the services are replaced, so both are in place before Launch
  // creates any component. Each test gets its own recorder and in-memory store, which keeps events
  // and saved progress from carrying over to the next.
  void SetUp() override {
    EngineTest::SetUp();
    events = &engine::Services::Install(std::make_unique<engine::RecordingAnalytics>());
    engine::Prefs::Install(std::make_unique<engine::MemoryStore>());
    // A run of level 7 in colours 0, 1 and 2; the rest of the run state is a fresh process's.
    Game::UsedColors = {0, 1, 2};
    // These are static fields that outlive a scene, so they are assigned again for every test.
    Score::CurrentLevel = 7;
  }
  // The names of the analytics events sent so far, in order.
  std::vector<std::string> EventNames() const {
    // Copies the names out, so the result is a snapshot: events sent later don't appear in it, and
    // a name sent twice is listed twice.
    std::vector<std::string> names;
    for (const auto& e : events->events) names.push_back(e.name);
    return names;
  }

  // Sets the launch values and boots the rig. Game is included when withGame is set.
  RunRig& Launch(int purpose, int required, bool withGame = true) {
    // Both goal values are written before Boot so that any component reading them while the scene
    // is built or started sees this test's numbers.
    Score::LevelPurpose = purpose;
    Score::RequiredScore = required;
    Boot([this, withGame](engine::Scene& s) { Build(s, withGame); });
    runtime.Step();  // first frame: Start hooks
    // Returns the fixture's own rig by reference; a caller that copies it would miss later changes
    // to the struct.
    return rig;
  }

  // Touches the trigger the way the physics step would.
  void Touch(engine::Component& pickup) { pickup.OnTriggerEnter(*rig.playerCollider); }

  // A gate ball of the player's colour, collected by the player.
  void CollectBall() {
    // Needs a prior Launch, since both the scene and rig.playerCollider are dereferenced. The
    // trigger hook is called directly, so no physics step or frame passes here; effects that take
    // time need RunSeconds afterwards.
    engine::Scene& s = *runtime.scene();
    engine::GameObject* ball = s.CreateObject("Ball");
    Coin* coin = ball->AddComponent<Coin>();
    // The colour is read at the moment of the call, so a test that changes Player::Pcollor first
    // gets a ball of the new colour.
    coin->collor = Player::Pcollor;
    coin->OnTriggerEnter(*rig.playerCollider);
  }

  // A ball of the player's colour meeting the "Miss" collider.
  void MissBall() {
    engine::Scene& s = *runtime.scene();
    engine::GameObject* miss = s.CreateObject("MissCollider");
    // The tag sits on the object that owns the collider passed to the coin, which is what sets
    // this contact apart from one with the player.
    miss->tag = tags::kMiss;
    auto* c = miss->AddComponent<engine::BoxCollider>();
    engine::GameObject* ball = s.CreateObject("Ball");
    Coin* coin = ball->AddComponent<Coin>();
    coin->collor = Player::Pcollor;
    coin->OnTriggerEnter(*c);
  }

  void RunSeconds(double seconds) { runtime.RunSeconds(seconds); }

  // Not owned: the recorder was handed over to Services in SetUp, and this points at the installed
  // instance.
  engine::RecordingAnalytics* events = nullptr;
  RunRig rig;

 private:
  engine::Text* Label(engine::Scene& s, const char* name, engine::Transform* parent) {
    auto* t = s.CreateObject(name, parent)->AddComponent<engine::Text>();
    return t;
  }
  // An object with an animation whose default clip lasts `length` seconds.
  engine::Animation* Animated(engine::Scene& s, const char* name, engine::Transform* parent,
                              float length = 0.5f, bool loop = false) {
    auto* a = s.CreateObject(name, parent)->AddComponent<engine::Animation>();
    // With automatic play off, an animation seen playing in a test was started by the game code
    // rather than by the scene loading.
    a->playAutomatically = false;
    a->clip = std::make_shared<engine::AnimationClip>(name, length, loop);
    return a;
  }
  engine::Image* Picture(engine::Scene& s, const char* name, engine::Transform* parent) {
    return s.CreateObject(name, parent)->AddComponent<engine::Image>();
  }

  // The rig, in the order the run scene makes it.
  void Build(engine::Scene& s, bool withGame) {
    // The order matters: the result panel needs rig.score, rig.window and rig.stats from the score
    // display, and the game needs the ball, the score and the death panel's lives label, so it
    // comes last.
    engine::GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Transform* root = canvas->transform();
    BuildBall(s);
    BuildScoreDisplay(s, root);
    BuildResultPanel(s);
    BuildDeathPanel(s, root);
    BuildBonusPanel(s, root);
    BuildPopups(s, root);
    if (withGame) BuildGame(s);
  }

  void BuildBall(engine::Scene& s) {
    engine::GameObject* ball = s.CreateObject("Player");
    ball->tag = tags::kPlayer;
    ball->AddComponent<Player>();
    rig.playerCollider = ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<engine::Rigidbody>()->isKinematic = true;
    rig.player = ball;
  }

  void BuildScoreDisplay(engine::Scene& s, engine::Transform* root) {
    engine::GameObject* keeper = s.CreateObject("Score");
    Score* score = keeper->AddComponent<Score>();
    rig.stats = s.CreateObject("GameStats", root);
    rig.window = s.CreateObject("Result", root);
    // The result window starts hidden, and BuildResultPanel later adds its children under the
    // inactive object.
    rig.window->SetActive(false);
    score->GameStats = rig.stats;
    score->LevelCompletedWindow = rig.window;
    rig.bar = s.CreateObject("Bar", rig.stats->transform())->AddComponent<engine::Slider>();
    score->ScoreFill = rig.bar;
    score->CurentTxt = rig.current = Label(s, "Current", rig.stats->transform());
    score->BallTxt = rig.ballCount = Label(s, "BallCount", rig.stats->transform());
    score->CoinTxt = rig.coins = Label(s, "Coins", rig.stats->transform());
    score->HighScoreText = rig.highScore = Label(s, "HighScore", rig.stats->transform());
    for (int i = 0; i < 6; ++i) {
      engine::Image* star = Picture(s, "Star", rig.stats->transform());
      // Every star starts dark grey, 0.2 in each channel and fully opaque, so a test can tell a
      // recoloured star from an untouched one.
      star->color = {0.2f, 0.2f, 0.2f, 1};
      rig.stars.push_back(star);
      score->Star.push_back(star);
    }
    // Published for BuildResultPanel, which fills in the remaining fields of this same Score.
    rig.score = score;
  }

  void BuildResultPanel(engine::Scene& s) {
    Score* score = rig.score;
    // Iterates by reference over the slots VictoryStar already has, so the number of result stars
    // follows Score's declaration.
    for (auto& star : score->VictoryStar) {
      star = s.CreateObject("ResultStar", rig.window->transform());
      star->SetActive(false);
    }
    rig.replayAttention = Animated(s, "Replay", rig.window->transform(), 1, true);
    rig.menuAttention = Animated(s, "Menu", rig.window->transform(), 1, true);
    score->VictoryPanelButton = {rig.replayAttention, rig.menuAttention};
    // The pop animations come in pairs by index: StarAnim[i] sits under the running display and
    // VictoryStarAnim[i] under the result window, so hiding one parent leaves the other set alone.
    for (size_t i = 0; i < 3; ++i) {
      score->StarAnim[i] = Animated(s, "StarPop", rig.stats->transform());
      score->VictoryStarAnim[i] = Animated(s, "ResultStarPop", rig.window->transform());
    }
    score->CrownAnim = rig.crownAnim = Animated(s, "CrownPop", rig.window->transform());
    score->Crown = rig.crown = Picture(s, "Crown", rig.window->transform());
    // Only the image component is switched off; the object itself stays active, so tests check the
    // enabled flag here rather than the active state.
    rig.crown->SetEnabled(false);
    score->DefeatIcon = rig.defeatIcon = Picture(s, "Defeat", rig.window->transform());
    rig.defeatIcon->SetEnabled(false);
    score->VictoryFill = rig.fill = Picture(s, "Fill", rig.window->transform());
    rig.fill->SetFillAmount(0);
    score->DefeatVictoryText = rig.verdict = Label(s, "Verdict", rig.window->transform());
    score->FinalScore = rig.finalScore = Label(s, "FinalScore", rig.window->transform());
    score->FinalCurrency = rig.finalCurrency = Label(s, "FinalCurrency", rig.window->transform());
  }

  void BuildDeathPanel(engine::Scene& s, engine::Transform* root) {
    // The switching component lives on its own object outside the panel, so it stays active while
    // the panel is hidden.
    engine::GameObject* panelObject = s.CreateObject("DeathSwitches");
    activateDpanel* panel = panelObject->AddComponent<activateDpanel>();
    rig.deathPanel = s.CreateObject("DeathPanel", root);
    rig.reviveAd = s.CreateObject("ReviveAd", rig.deathPanel->transform());
    // The two revive buttons start mirrored about x = 0, at -0.3 and 0.3 on the same height, so a
    // change in either one's position shows up clearly.
    rig.reviveAd->transform()->SetPosition({-0.3f, 0.1f, 0});
    rig.reviveLives = s.CreateObject("ReviveLives", rig.deathPanel->transform());
    rig.reviveLives->transform()->SetPosition({0.3f, 0.1f, 0});
    rig.livesLabel = Label(s, "LivesValue", rig.reviveLives->transform());
    rig.pauseButton = s.CreateObject("Pause", root);
    rig.deathPanel->SetActive(false);
    panel->DeathPanel = rig.deathPanel;
    panel->RewiveAdButton = rig.reviveAd;
    panel->RewiveLivesButton = rig.reviveLives;
    panel->PauseButton = rig.pauseButton;
    rig.panel = panel;
  }

  void BuildBonusPanel(engine::Scene& s, engine::Transform* root) {
    engine::GameObject* bonusObject = s.CreateObject("Bonuses", root);
    BonusPanel* bonus = bonusObject->AddComponent<BonusPanel>();
    bonus->BonusTimer = s.CreateObject("BonusTimer", bonusObject->transform());
    // Only the timer is hidden; the counts and icons are its siblings under the bonus object and
    // remain active.
    bonus->BonusTimer->SetActive(false);
    bonus->TimerSlider =
        s.CreateObject("TimerBar", bonus->BonusTimer->transform())->AddComponent<engine::Slider>();
    // One index ties together the count, icon and attention animation of a bonus, in the panel and
    // in the rig alike.
    for (size_t i = 0; i < 3; ++i) {
      bonus->BonusValue[i] = rig.bonusCounts[i] = Label(s, "Count", bonusObject->transform());
      bonus->BonusImage[i] = rig.bonusImages[i] = Picture(s, "Icon", bonusObject->transform());
      bonus->BonusCountAnim[i] = rig.bonusAttention[i] =
          Animated(s, "Attention", bonusObject->transform(), 1, true);
    }
    rig.bonus = bonus;
  }

  void BuildPopups(engine::Scene& s, engine::Transform* root) {
    engine::GameObject* spawner = s.CreateObject("Popups");
    rig.popups = spawner->AddComponent<ClicerParent>();
    spawner->AddComponent<KomboScript>();
    auto popupTemplate = std::make_shared<engine::Prefab>();
    popupTemplate->name = "Popup";
    // The build function outlives this call and runs when a popup is made, so it captures the
    // layer pointer by value and no local by reference.
    engine::Transform* popupLayer = root;
    popupTemplate->build = [popupLayer](engine::GameObject& popup) {
      Clicer* clicer = popup.AddComponent<Clicer>();
      ComboColor* color = popup.AddComponent<ComboColor>();
      auto* anim = popup.AddComponent<engine::Animation>();
      anim->playAutomatically = false;
      auto clip = std::make_shared<engine::AnimationClip>("Popup", 0.8f);
      // The event sits at 0.8 s, the clip's full length, so StopMotion fires as the clip ends. Its
      // name must match the one passed to Bind below; changing the length means changing both
      // numbers.
      clip->AddEvent(0.8f, "StopMotion");
      anim->clip = clip;
      // The callback holds a Ref and checks it on each call, so a Clicer that is already gone is
      // skipped.
      const engine::Ref<Clicer> self = clicer;
      anim->Bind("StopMotion", [self] {
        if (Clicer* c = self.get()) c->StopMotion();
      });
      // The text is parented to the canvas layer, not to the popup, so its lifetime and active
      // state don't follow the popup through the hierarchy.
      engine::GameObject* text = popup.scene()->CreateObject("PopupText", popupLayer);
      text->AddComponent<engine::RectTransform>();
      // Clicer and ComboColor share this one label, so the text and its colour land on the same
      // widget.
      clicer->label = color->Label = text->AddComponent<engine::Text>();
    };
    rig.popups->clickText = popupTemplate;
  }

  void BuildGame(engine::Scene& s) {
    engine::GameObject* controller = s.CreateObject("Game");
    Game* game = controller->AddComponent<Game>();
    game->Player = rig.player;
    // The label shown on the revive button doubles as Game's lives display, so the death panel
    // must have been built by now.
    game->LivesValue = rig.livesLabel;
    game->score = rig.score;
    rig.game = game;
  }
};
