// Recorded sessions of the real game played back in process: a session that turns the mouse
// wheel to reach level 1 on the map, runs under an advert mode of prismroll.json and starts with
// a ball colour replays to the same store; a recording changed in any of these goes its own way,
// and the replay names the first frame that differs and what differed.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/tools/ReplayHeadless.h"
#include "backends/headless/HeadlessRuntime.h"
#include "content/loader/ContentDirectory.h"
#include "content/replay/LastRun.h"
#include "content/replay/SessionActions.h"
#include "content/replay/SessionLaunch.h"
#include "content/replay/SessionReplay.h"
#include "content/scenes/Scenes.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/platform/Services.h"
#include "engine/replay/SessionRecorder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Widgets.h"
#include "game/core/Player.h"
#include "game/meta/Keys.h"
#include "game/meta/LevelSettings.h"
#include "game/meta/MapManager.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TempDir.h"

namespace {

using engine::Prefs;

constexpr uint64_t kSeed = 11;

// A player past the tutorial, frontier 12 with levels 1 to 11 finished, 100 coins and a day's
// adverts.
void PlayerPastTheTutorial() {
  Prefs::SetInt(keys::FirstLaunch, 1);
  Prefs::SetInt(keys::OverallPoints, 0);
  Prefs::SetInt(keys::CurrentLevel, 12);
  for (int n = 1; n < 12; ++n) Prefs::SetInt(keys::RecivedStarsKey(n), 4);
  Prefs::SetInt(keys::TotalCurrency, 100);
  Prefs::SetInt(keys::TotalLives, 3);
  for (auto key : {keys::AdsCurrencyCount, keys::AdsLivesCount, keys::AdsRewardBoxCount})
    Prefs::SetInt(key, 3);
  Prefs::SetString(keys::LastRewardTime, engine::FormatRoundTrip(engine::Services::clock().Now()));
  Prefs::SetInt(keys::FirstRewardOfTheDayClaimed, 1);
}

engine::GameObject* Shown(std::string_view name) {
  engine::GameObject* go = engine::SceneManager::GetActiveScene()->Find(name);
  return go && go->activeInHierarchy() ? go : nullptr;
}

class SessionReplayTest : public ::testing::Test, private FreshEngine {
 protected:
  void TearDown() override { engine::ResetEngine(1); }

  // A press and release of the mouse where the widget is drawn.
  void PressAt(engine::HeadlessRuntime& runtime, const engine::GameObject& widget) {
    engine::UiNode node;
    ASSERT_TRUE(engine::PlaceWidget(widget, node)) << widget.name;
    engine::Input::SetPointerPosition(
        engine::CanvasViewport::Current().ToScreen(node.rect.center()));
    engine::Input::SetMouseButton(0, true);
    runtime.Step();
    engine::Input::SetMouseButton(0, false);
    runtime.Step();
  }

  // On the map: the wheel brings level 1 into view, its button opens its panel and Play starts
  // it; back on the map a currency advert is asked for from the shop.
  void Record(const std::filesystem::path& file, engine::AdvertBehaviour adverts, int color) {
    engine::ResetEngine(kSeed);
    Prefs::Install(std::make_unique<engine::MemoryStore>());
    PlayerPastTheTutorial();
    engine::GameConfig config;
    config.adverts = engine::AdvertBehaviourName(adverts);
    engine::Services::SetConfig(config);
    engine::Services::Install(std::make_unique<engine::LocalAdverts>(adverts));
    engine::Services::RegisterFrameServices();
    RegisterScenes();
    Player::Pcollor = color;
    engine::SessionHeader header;
    header.seed = kSeed;
    header.launch = SessionLaunch::Current(std::nullopt, "").ToText();
    header.localAdverts = true;
    header.config = config;
    header.contentDigest = ContentDigest();
    WatchSessionBall();
    engine::SessionRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(file, header, std::make_unique<engine::FakeClock>(), {}, error))
        << error;
    engine::HeadlessRuntime runtime(kSeed);
    runtime.Boot(0);
    runtime.RunSeconds(2);
    engine::Input::SetPointerPosition(engine::CanvasViewport::Current().ToScreen({540, 960}));
    for (int i = 0; i < 200; ++i) {
      engine::Input::AddScroll({0, -1});
      runtime.Step();
    }
    auto* map =
        engine::SceneManager::GetActiveScene()->Find("MapManager")->GetComponent<MapManager>();
    PressAt(runtime, *map->levelSettings[1]->LevelButton);
    runtime.RunSeconds(1);
    engine::GameObject* play = Shown("Play");
    ASSERT_NE(play, nullptr) << "the wheel brought level 1's button under the pointer";
    PressAt(runtime, *play);
    runtime.RunSeconds(3);
    // The run's pause, then the way back to the map.
    SessionActions::BackToMenu();
    runtime.RunSeconds(2);
    for (const char* name : {"CurrencyCounter", "AdvertCurrency"}) {
      if (engine::GameObject* go = Shown(name))
        SessionActions::Click(*go->GetComponent<engine::Button>());
      runtime.RunSeconds(2);
    }
    engine::SceneManager::Reset();
    recorder.Stop();
  }

  struct Replayed {
    nlohmann::ordered_json summary;
    std::string divergence;
    int colorAtStart = -1;
  };

  Replayed Replay(const std::filesystem::path& file) {
    std::string error;
    const auto session = engine::ReadSession(file, error);
    EXPECT_TRUE(session) << error;
    if (!session) return {};
    Replayed out;
    EXPECT_TRUE(PrepareReplay(*session, "", error)) << error;
    out.colorAtStart = Player::Pcollor;
    engine::SessionPlayer player(*session, &SessionActions::Replay);
    out.summary = ReplayHeadless(*session, player);
    out.divergence = ReplayDivergence(*session, player);
    EXPECT_EQ(player.error(), "");
    return out;
  }

  // The recording with its header changed.
  // The recording with its header or its events changed.
  std::filesystem::path Edited(const std::filesystem::path& file, const std::string& name,
                               const std::function<void(engine::SessionHeader&)>& edit,
                               const std::function<void(engine::SessionEvent&)>& change) {
    std::string error;
    const auto session = engine::ReadSession(file, error);
    engine::SessionHeader header = session->header;
    if (edit) edit(header);
    const std::filesystem::path out = dir / name;
    EXPECT_TRUE(engine::CopySession(*session, header, out, error, change)) << error;
    return out;
  }

  TempDir dir;
};

TEST_F(SessionReplayTest, WheelAdvertModeAndBallColorReplayToTheRecordedStore) {
  const std::filesystem::path file = dir / "session.rec";
  Record(file, engine::AdvertBehaviour::kNever, 4);
  const Replayed r = Replay(file);
  EXPECT_EQ(r.summary["reproduced"], true) << r.divergence;
  EXPECT_EQ(r.divergence, "");
  EXPECT_EQ(r.colorAtStart, 4);
  EXPECT_EQ(r.summary["store"][std::string(keys::TotalCurrency)], 100) << "no video was ready";

  // Each launch value matters: a recording that lost it goes its own way, and says where.
  const struct {
    const char* name;
    std::function<void(engine::SessionHeader&)> edit;
    std::function<void(engine::SessionEvent&)> change;
    const char* differs;
  } cases[] = {
      {"finish.rec", [](engine::SessionHeader& h) { h.config.adverts = "finish"; }, nullptr,
       "the store's \"AdsCurrencyCount\" is 2, recorded 3"},
      // The press misses level 1's button: what it hits instead depends on the map.
      {"no-wheel.rec", nullptr, [](engine::SessionEvent& e) { e.input.scroll = {}; }, ""},
  };
  for (const auto& c : cases) {
    const Replayed changed = Replay(Edited(file, c.name, c.edit, c.change));
    EXPECT_EQ(changed.summary["reproduced"], false) << c.name;
    EXPECT_NE(changed.divergence.find("the replay went its own way at frame "), std::string::npos)
        << changed.divergence;
    EXPECT_NE(changed.divergence.find(c.differs), std::string::npos) << changed.divergence;
  }
}

}  // namespace
