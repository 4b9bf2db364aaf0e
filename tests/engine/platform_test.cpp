/*
 * Tests what the engine gets from the machine around it: clock texts, the configuration file, the
 * browser, adverts, analytics and the locator that hands these services out. The parsers are
 * driven by tables of inputs with the expected result, and files are written to a temporary folder
 * per test. Adverts and analytics answer late: a call only queues its effect, and the reports and
 * callbacks come when a frame or a Tick runs, so the tests step between a call and its check. The
 * locator, the time scale and the input router are shared by the whole process, so tests that
 * change them put them back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/platform/Services.h"
#include "engine/store/SqliteStore.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/EventSystem.h"

using namespace engine;
using namespace std::chrono;

// ---- the local clock and the round-trip form ----

TEST(RoundTripTimeTest, TextsReadAndWriteBackInTheRoundTripForm) {
  // Shows the form that is written: seven decimals and a numeric offset. Shorter fractions are
  // padded, so .5 becomes .5000000, and Z becomes +00:00.
  struct Case {
    const char* text;
    const char* written;  // null: written exactly as read
  } cases[] = {
      {"2026-12-23T10:00:00.0000000+01:00", nullptr},
      {"2026-12-23T10:00:00.1234567-05:30", nullptr},
      {"2024-02-29T23:59:59.9999999+14:00", nullptr},
      {"0001-01-01T00:00:00.0000000+00:00", nullptr},
      {"9999-12-31T23:59:59.9999999-12:00", nullptr},
      {"2026-12-23T10:00:00Z", "2026-12-23T10:00:00.0000000+00:00"},
      {"2026-12-23T10:00:00.5+01:00", "2026-12-23T10:00:00.5000000+01:00"},
      {"2026-12-23T10:00:00.0000001+01:00", nullptr},
      {"2026-12-23T10:00:00", "2026-12-23T10:00:00.0000000+02:00"},  // local, at +02:00
  };
  for (const Case& c : cases) {
    // The two hours stand for the local offset and count only for a text that names none, as in
    // the last case; the other texts keep their own.
    const auto t = ParseRoundTrip(c.text, hours{2});
    ASSERT_TRUE(t) << c.text;
    EXPECT_EQ(FormatRoundTrip(*t), c.written ? c.written : c.text);
    // The second reading is given no local offset, since a written text carries its own.
    EXPECT_EQ(ParseRoundTrip(FormatRoundTrip(*t)), t) << c.text;
  }
}

// Each text breaks the form or the calendar in some way: a day that does not exist, 2025 taken for
// a leap year, hour 24, second 60, year 0, a fraction with no digits or with eight, an offset past
// 14 hours, or characters left over. The values sit just past the limits where they can: +15:00
// fails here while +14:00 is accepted above.
TEST(RoundTripTimeTest, AnythingElseIsRefused) {
  for (const char* bad :
       {"", "yesterday", "2026-12-23", "2026-12-23 10:00:00.0000000+01:00",
        "2026-02-30T10:00:00.0000000+01:00", "2025-02-29T10:00:00Z", "2026-13-01T10:00:00Z",
        "2026-12-23T24:00:00Z", "2026-12-23T10:60:00Z", "2026-12-23T10:00:60Z",
        "0000-01-01T00:00:00Z", "2026-12-23T10:00:00.+01:00", "2026-12-23T10:00:00.12345678+01:00",
        "2026-12-23T10:00:00.0000000+15:00", "2026-12-23T10:00:00+01:60",
        "2026-12-23T10:00:00+0100", "2026-12-23T10:00:00Zjunk", "+026-12-23T10:00:00Z"})
    EXPECT_FALSE(ParseRoundTrip(bad)) << bad;
}

TEST(RoundTripTimeTest, TimesKeepTheirTicksAndCompareAcrossOffsets) {
  const auto a = ParseRoundTrip("2026-12-23T10:00:00.0000000+02:00");
  const auto b = ParseRoundTrip("2026-12-24T09:30:00.0000000+01:00");
  ASSERT_TRUE(a && b);
  // In UTC these are 08:00 on the 23rd and 08:30 on the 24th, so 24 hours 30 minutes lie between
  // them. The wall times alone would give 23 hours 30 minutes.
  EXPECT_EQ(duration_cast<minutes>(*b - *a), minutes{(24 + 0) * 60 + 30});
  EXPECT_EQ(a->fields().hour, 10) << "fields are local wall time";

  // Any tick, either side of the epoch, at odd offsets, comes back to the tick.
  for (int64_t ticks : {0LL, 1LL, -1LL, 17'982'345'678'901'234LL, -5'000'000'000'000'000LL}) {
    for (int offset : {0, 60, -150, 14 * 60}) {
      // A tick is the last of the seven decimals. One tick before the epoch at offset 0 reads
      // 1969-12-31T23:59:59.9999999, so splitting a negative count into seconds and fraction has
      // to round down, not towards zero.
      const LocalDateTime t{sys_time<Ticks>{Ticks{ticks}}, minutes{offset}};
      EXPECT_EQ(ParseRoundTrip(FormatRoundTrip(t)), t) << FormatRoundTrip(t);
    }
  }
  const LocalDateTime now = SystemClock().Now();
  EXPECT_EQ(ParseRoundTrip(FormatRoundTrip(now)), now);
  EXPECT_LT(abs(duration_cast<seconds>(system_clock::now() - now.utc).count()), 5);
}

// ---- configuration ----

TEST(ConfigTest, ValuesComeFromTheFileWithDefaultsForWhatIsMissingOrWrong) {
  // An expected value of {} stands for the defaults. A setting that is refused falls back to its
  // default and adds one problem, and an unknown key adds one too.
  struct Case {
    const char* json;
    GameConfig expected;
    size_t problems;
  } cases[] = {
      {R"({"advert_game_id":"7654321","analytics_app_id":"prismroll-test",
           "store_page_url":"https://example.org/prismroll"})",
       {"7654321", "prismroll-test", "https://example.org/prismroll"},
       0},
      {"{}", {}, 0},
      {R"({"advert_game_id":"123456"})", {}, 1},  // six digits
      {R"({"advert_game_id":1234567})", {}, 1},   // a number, not a string
      {R"({"store_page_url":"file:///etc/passwd"})", {}, 1},
      {R"({"store_page_url":"https://a b"})", {}, 1},
      {R"({"advert_gameid":"7654321"})", {}, 1},  // a misspelt setting is pointed out
      {R"({"analytics_app_id":""})", {}, 1},
      {"[1, 2]", {}, 1},
      {"{not json", {}, 1},
      {R"({"adverts":"never"})", {.adverts = "never"}, 0},
      {R"({"adverts":"sometimes"})", {}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    const GameConfig got = ParseGameConfig(c.json, problems);
    EXPECT_EQ(got.advertGameId, c.expected.advertGameId) << c.json;
    EXPECT_EQ(got.analyticsAppId, c.expected.analyticsAppId) << c.json;
    EXPECT_EQ(got.storePageUrl, c.expected.storePageUrl) << c.json;
    EXPECT_EQ(got.adverts, c.expected.adverts) << c.json;
    EXPECT_EQ(problems.size(), c.problems) << c.json;
  }

  TempDir dir;
  // The folder is still empty here: a file that does not exist gives the defaults.
  EXPECT_EQ(LoadGameConfig(dir.path()).advertGameId, GameConfig{}.advertGameId);
  std::ofstream(dir / GameConfig::FileName()) << R"({"advert_game_id":"12"})";
  ::testing::internal::CaptureStderr();
  LoadGameConfig(dir.path());
  const std::string message = ::testing::internal::GetCapturedStderr();
  // The message has to name the full path, so that a player can tell which file was meant.
  EXPECT_NE(message.find((dir / GameConfig::FileName()).string()), std::string::npos) << message;
}

// What lies at the file's path may be anything: a device or a pipe is refused at once (never
// read without end, never waited on), a file past the limit is not read, a key given twice
// refuses the file, and any number of unknown keys is one line. Each keeps the defaults.
TEST(ConfigTest, DevicesPipesHugeFilesAndDuplicateKeysKeepTheDefaults) {
  std::string manyKeys = "{";
  // Builds {"k0":1,"k1":1, ... "k99999":1, with the comma left out before the first key. The one
  // known setting comes after all of them, so it is found only if the unknown keys do not end the
  // reading.
  for (int i = 0; i < 100000; ++i) manyKeys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  manyKeys += R"(,"adverts":"never"})";
  // The adverts value tells whether the contents were used: the default is "ready", while the
  // files that hold valid settings ask for "never". The huge file is valid JSON followed by
  // spaces, so only its size can refuse it.
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* message;
    const char* adverts;  // what is read
  } cases[] = {
      {"zero", [](auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
       "prismroll.json is not a regular file; using the defaults", "ready"},
      {"random", [](auto& f) { std::filesystem::create_symlink("/dev/urandom", f); },
       "prismroll.json is not a regular file; using the defaults", "ready"},
      {"pipe", [](auto& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
       "prismroll.json is not a regular file; using the defaults", "ready"},
      {"folder", [](auto& f) { std::filesystem::create_directory(f); },
       "prismroll.json is not a regular file; using the defaults", "ready"},
      {"huge",
       [](auto& f) { std::ofstream(f) << R"({"adverts":"never"})" << std::string(70000, ' '); },
       "prismroll.json is larger than 65536 bytes; using the defaults", "ready"},
      {"twice",
       [](auto& f) { std::ofstream(f) << R"({"adverts":"never","x":{"a":1},"adverts":"skip"})"; },
       "prismroll.json: \"adverts\" is given twice; using the defaults", "ready"},
      {"many-unknown", [&](auto& f) { std::ofstream(f) << manyKeys; },
       "prismroll.json: unknown settings \"k0\", \"k1\", \"k10\", \"k100\", \"k1000\" and 99995 "
       "more ignored\n",
       "never"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    c.make(dir / GameConfig::FileName());
    if (std::string_view(c.name) == "many-unknown") {
      // Within the limit when it is read from a test's folder of its own: the point is the line.
      std::vector<std::string> problems;
      // The text is about a megabyte, more than the 65536 bytes LoadGameConfig accepts, so it goes
      // straight to ParseGameConfig and the file name is put in front by hand below.
      std::ifstream in(dir / GameConfig::FileName());
      const std::string text((std::istreambuf_iterator<char>(in)), {});
      EXPECT_EQ(ParseGameConfig(text, problems).adverts, c.adverts);
      ASSERT_EQ(problems.size(), 1u);
      // Five names are listed and the other 99995 are counted. They come in text order, k0, k1,
      // k10, k100, not in the order of the file.
      EXPECT_EQ("prismroll.json: " + problems[0] + "\n", c.message);
      continue;
    }
    ::testing::internal::CaptureStderr();
    const GameConfig got = LoadGameConfig(dir.path());
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(got.adverts, c.adverts) << c.name;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    // One line break means one line of output, whatever the file held.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << c.name << ": " << message;
  }
  // Keys given once in different objects are no duplicates.
  std::vector<std::string> problems;
  ParseGameConfig(R"({"adverts":"never","a":{"adverts":1}})", problems);
  // The inner "adverts" is a number, which would be a problem at the top level; inside an unknown
  // object it is not looked at.
  EXPECT_EQ(problems, std::vector<std::string>{"unknown setting \"a\" ignored"});
}

// ---- device services ----

TEST(UrlOpenerTest, OnlyWebAndStoreAddressesAreOpened) {
  // A store address for one app is turned into the web page of that app, since a desktop browser
  // has no use for the market scheme. Other market addresses, such as a search, are refused like
  // any unknown scheme.
  struct Case {
    const char* url;
    const char* browserGets;  // "" when refused
  } cases[] = {
      {"https://example.org/p?x=1", "https://example.org/p?x=1"},
      {"market://details?id=org.prismroll.game",
       "https://play.google.com/store/apps/details?id=org.prismroll.game"},
      {"market://search?q=prismroll", ""},
      {"file:///home/player/.bashrc", ""},
      {"--help", ""},
      {"javascript:alert(1)", ""},
      {"https://example.org/a\nb", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemUrlOpener::BrowserAddress(c.url), c.browserGets);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(SystemUrlOpener().Open("file:///etc/passwd"));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("not opening"), std::string::npos);
}

// The browser opener reaps each xdg-open it started once it ends, between frames, instead of
// leaving it a zombie until the next address or the quit.
TEST(UrlOpenerTest, AnEndedXdgOpenIsReapedOnTheNextFrames) {
  TempDir dir;
  const std::filesystem::path fake = dir / "xdg-open";
  std::ofstream(fake) << "#!/bin/sh\nexit 0\n";
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string path = oldPath ? oldPath : "";
  setenv("PATH", (dir.path().string() + ":" + path).c_str(), 1);
  SystemUrlOpener opener;
  EXPECT_TRUE(opener.Open("https://example.org/"));
  setenv("PATH", path.c_str(), 1);
  // The script may well have ended by now, but a child counts as running until a Tick has reaped
  // it.
  EXPECT_EQ(opener.running(), 1u);
  // Waits up to 500 times 10 ms, five seconds in all, and stops as soon as the child is gone.
  for (int frame = 0; frame < 500 && opener.running() > 0; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    opener.Tick(0.01);
  }
  EXPECT_EQ(opener.running(), 0u);
  errno = 0;
  // With WNOHANG, waitpid gives 0 while a child still runs and the child's id if it has ended
  // unreaped. Only a process with no children at all gets -1 with ECHILD.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "no child is left, ended or not";
  EXPECT_EQ(errno, ECHILD);
}

// ---- adverts ----

namespace {

// Hears the advertising service the way the game's advert object does, and optionally freezes
// the game while a video plays, as that object does.
struct AdsRecorder : Component, AdvertListener {
  // One text a report, in order of arrival. The number that ends a "finished" report is the
  // ShowResult: 2 for watched to the end, 1 for skipped and 0 for failed.
  std::vector<std::string> reports;
  bool freezeWhilePlaying = false;
  void OnAdvertReady(std::string_view p) override { reports.push_back("ready:" + std::string(p)); }
  void OnAdvertError(std::string_view) override { reports.push_back("error"); }
  void OnAdvertStarted(std::string_view p) override {
    reports.push_back("started:" + std::string(p));
    if (freezeWhilePlaying) Time::timeScale = 0;
  }
  void OnAdvertFinished(std::string_view p, ShowResult r) override {
    reports.push_back("finished:" + std::string(p) + ":" + std::to_string(static_cast<int>(r)));
    if (freezeWhilePlaying) Time::timeScale = 1;
  }
};

}  // namespace

// Boots a scene with a listening component and a full-screen menu button, and installs adverts
// that take one second to load and three to play. The button records any tap that gets past the
// advert.
class LocalAdvertsTest : public EngineTest {
 protected:
  LocalAdverts* ads = nullptr;
  AdsRecorder* listener = nullptr;
  std::vector<std::string> clicks;

  void SetUp() override {
    EngineTest::SetUp();
    // Comes before the installs below, which it would otherwise undo, and clears what an earlier
    // test may have left in the locator.
    Services::Reset();
    UiEventSystem::Install();
    ads = &Services::Install(std::make_unique<LocalAdverts>(LocalAdverts::Timing{1.0, 3.0}));
    Boot([this](Scene& s) {
      GameObject* go = s.CreateObject("ads");
      listener = go->AddComponent<AdsRecorder>();
      // A menu button under where the advert's Close button appears.
      GameObject* canvas = s.CreateObject("menu");
      canvas->AddComponent<Canvas>();
      GameObject* b = s.CreateObject("shop", canvas->transform());
      b->AddComponent<RectTransform>()->Stretch();
      b->AddComponent<Image>()->raycastTarget = true;
      b->AddComponent<Button>()->AddListener([this] { clicks.push_back("shop"); });
    });
    // The listener is created by the scene, so it can only be registered once Boot has run.
    ads->AddListener(listener);
  }
  void TearDown() override {
    Services::Reset();
    EngineTest::TearDown();
  }
  // Presses and releases the overlay's Close button as a player would, through the pointer input.
  // An advert must be on screen. A failed ASSERT leaves only this helper, and the calling test
  // goes on.
  void TapCloseButton() {
    GameObject* overlay = ads->overlay();
    ASSERT_TRUE(overlay);
    UiNode n;
    ASSERT_TRUE(PlaceWidget(*overlay->transform()->Find("Close")->gameObject(), n));
    // The widget's rectangle is in canvas units and the pointer in screen units, so the centre is
    // converted first.
    Input::SetPointerPosition(CanvasViewport::Current().ToScreen(n.rect.center()));
    Input::SetMouseButton(0, true);
    // The press needs a frame of its own; set and released between two frames, the button would
    // never be seen as down.
    runtime.Step();
    Input::SetMouseButton(0, false);
    runtime.Step();
  }
};

TEST_F(LocalAdvertsTest, AWatchedAdvertReportsStartedThenFinishedOnTheFrameLoop) {
  listener->freezeWhilePlaying = true;
  ads->Initialize("1234567", false);
  EXPECT_TRUE(ads->IsInitialized());
  EXPECT_FALSE(ads->IsReady("rewardedVideo")) << "a placement loads first";
  runtime.RunSeconds(1.1);
  EXPECT_EQ(listener->reports, std::vector<std::string>{"ready:rewardedVideo"});
  ASSERT_TRUE(ads->IsReady("rewardedVideo"));

  ads->Show("rewardedVideo");
  EXPECT_EQ(listener->reports.size(), 1u) << "reports wait for the frame loop";
  runtime.Step();
  EXPECT_EQ(listener->reports.back(), "started:rewardedVideo");
  EXPECT_EQ(Time::timeScale, 0) << "the listener froze the game";
  // The countdown runs on real time behind the frozen game, and taps stay on the advert.
  Input::SetPointerPosition({540, 960});
  Input::SetMouseButton(0, true);
  // Two of the video's three seconds pass here with the button held over the menu; the 1.1 seconds
  // after the release carry it past the end.
  runtime.RunSeconds(2.0);
  Input::SetMouseButton(0, false);
  EXPECT_TRUE(clicks.empty());
  runtime.RunSeconds(1.1);
  EXPECT_EQ(listener->reports.back(), "finished:rewardedVideo:2");
  EXPECT_EQ(Time::timeScale, 1);
  // The overlay is checked one frame after the finished report, which gives its removal time to go
  // through.
  runtime.Step();
  EXPECT_EQ(ads->overlay(), nullptr);
  EXPECT_FALSE(ads->IsReady("rewardedVideo"));
  runtime.RunSeconds(1.1);
  EXPECT_TRUE(ads->IsReady("rewardedVideo")) << "the next advert loads";
}

TEST_F(LocalAdvertsTest, ClosingEarlyReportsSkippedAndTheReportsFreezeNothing) {
  ads->Initialize("1234567", false);
  runtime.RunSeconds(1.1);
  ads->Show("rewardedVideo");
  // One second into a video of three, so the tap on Close comes well before the end and counts as
  // a skip.
  runtime.RunSeconds(1.0);
  EXPECT_EQ(Time::timeScale, 1) << "only the game freezes itself";
  TapCloseButton();
  EXPECT_EQ(listener->reports.back(), "finished:rewardedVideo:1");
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(clicks.empty()) << "the tap closed the advert and nothing behind it";
  runtime.Step();
  EXPECT_EQ(ads->overlay(), nullptr);
}

TEST_F(LocalAdvertsTest, ShowingWhatIsNotThereFailsWithoutStarting) {
  struct Case {
    const char* gameId;
    double waitSeconds;
    const char* placement;
  } cases[] = {
      {"1234567", 0.0, "rewardedVideo"},  // not loaded yet
      {"1234567", 1.1, "bannerVideo"},    // no such placement
      {"12345", 1.1, "rewardedVideo"},    // a bad game identifier: never initialised
  };
  for (const Case& c : cases) {
    // Each case installs a new service in place of the last one, so the pointer is taken again and
    // the listener registered again.
    ads = &Services::Install(std::make_unique<LocalAdverts>(LocalAdverts::Timing{1.0, 3.0}));
    ads->AddListener(listener);
    listener->reports.clear();
    ads->Initialize(c.gameId, false);
    runtime.RunSeconds(c.waitSeconds);
    // Ready reports depend on the waiting time of the case, so they are dropped; errors from
    // Initialize are kept for the count below.
    std::erase_if(listener->reports, [](const std::string& r) { return r.starts_with("ready"); });
    ads->Show(c.placement);
    runtime.Step();
    EXPECT_EQ(listener->reports.back(), "finished:" + std::string(c.placement) + ":0")
        << c.gameId << " " << c.placement;
    // The failed show gives one error in each case. The five-digit identifier has already given
    // one in Initialize, which makes two.
    EXPECT_EQ(std::count(listener->reports.begin(), listener->reports.end(), "error"),
              std::string(c.gameId).size() == 7 ? 1 : 2);
    EXPECT_EQ(ads->overlay(), nullptr);
    EXPECT_EQ(Time::timeScale, 1);
  }
}

// A service built from a behaviour instead of a timing has no load time, and only kReady puts an
// overlay on screen. The others settle the whole show within the single Step after it.
TEST_F(LocalAdvertsTest, EachBehaviourAnswersAndEndsAShowItsOwnWay) {
  struct Case {
    AdvertBehaviour behaviour;
    bool ready;
    std::vector<std::string> reports;  // after the show, ready reports left out
    bool overlay;
  } cases[] = {
      {AdvertBehaviour::kReady, true, {"started:rewardedVideo"}, true},
      {AdvertBehaviour::kNever, false, {"error", "finished:rewardedVideo:0"}, false},
      {AdvertBehaviour::kFinish,
       true,
       {"started:rewardedVideo", "finished:rewardedVideo:2"},
       false},
      {AdvertBehaviour::kSkip, true, {"started:rewardedVideo", "finished:rewardedVideo:1"}, false},
      {AdvertBehaviour::kFail, true, {"error", "finished:rewardedVideo:0"}, false},
  };
  for (const Case& c : cases) {
    ads = &Services::Install(std::make_unique<LocalAdverts>(c.behaviour));
    ads->AddListener(listener);
    ads->Initialize("1234567", false);
    EXPECT_EQ(ads->IsReady("rewardedVideo"), c.ready) << "no load time: ready at once";
    // Two seconds change nothing: kNever does not become ready later, and the others do not lose
    // their advert.
    runtime.RunSeconds(2);
    EXPECT_EQ(ads->IsReady("rewardedVideo"), c.ready);
    listener->reports.clear();
    ads->Show("rewardedVideo");
    runtime.Step();
    std::erase_if(listener->reports, [](const std::string& r) { return r.starts_with("ready"); });
    EXPECT_EQ(listener->reports, c.reports) << static_cast<int>(c.behaviour);
    EXPECT_EQ(ads->overlay() != nullptr, c.overlay);
    // Closes the advert that kReady leaves open, so the next case does not start with it still on
    // screen.
    if (c.overlay) TapCloseButton();
    Time::timeScale = 1;
  }
}

// Adding the same listener twice has to count once, or each report would reach it twice. When its
// object is destroyed it takes itself off the list, so the service is not left with a pointer to a
// dead component.
TEST_F(EngineTest, AListenerIsRegisteredOnceAndLeavesWhenDestroyed) {
  RecordingAdverts ads;
  AdsRecorder* listener = nullptr;
  Boot([&](Scene& s) { listener = s.CreateObject("ads")->AddComponent<AdsRecorder>(); });
  ads.AddListener(listener);
  ads.AddListener(listener);
  EXPECT_EQ(ads.listenerCount(), 1u);
  ads.Started();
  EXPECT_EQ(listener->reports, std::vector<std::string>{"started:rewardedVideo"});
  Destroy(listener->gameObject());
  runtime.Step();
  EXPECT_EQ(ads.listenerCount(), 0u);
  ads.Finished(ShowResult::Finished);  // reaches nobody, and nothing dangles
}

// ---- analytics ----

namespace {

// Reads a file as lines without their line breaks. A file that cannot be opened gives an empty
// list.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace

TEST(LocalAnalyticsTest, EventsGoToTheLogOneLineEachWithTheirTime) {
  TempDir dir;
  // Declared before the analytics, which keeps a pointer to it and reads it for each event, so the
  // clock is destroyed after its user.
  FakeClock clock(*ParseRoundTrip("2026-12-23T10:00:00.0000000+01:00"));
  LocalAnalytics analytics(dir / "events.jsonl", "prismroll", &clock);
  int completions = 0;
  analytics.Init([&] { ++completions; }, [](bool) {});
  EXPECT_FALSE(analytics.IsInitialized()) << "initialisation completes on the frame loop";
  analytics.Tick(1 / 60.0);
  EXPECT_TRUE(analytics.IsInitialized());
  EXPECT_EQ(completions, 1);

  analytics.ActivateApp();
  analytics.LogAppEvent("UsedBonus", std::nullopt, {{"Count", 2}, {"BonusType", 1}, {"Level", 7}});
  // Moves the second event to 10:00:01.5, which proves the time is read when an event is logged
  // and not once at the start. The float 24 is written as 24.0, while the integers above have no
  // decimals.
  clock.Advance(milliseconds{1500});
  analytics.LogAppEvent("LowFPSForHQGlow", std::nullopt, {{"FPS", 24.0f}});
  EXPECT_EQ(Lines(dir / "events.jsonl"),
            (std::vector<std::string>{
                R"({"time":"2026-12-23T10:00:00.0000000+01:00","type":"activate"})",
                R"({"time":"2026-12-23T10:00:00.0000000+01:00","type":"event","name":"UsedBonus",)"
                R"("parameters":{"Count":2,"BonusType":1,"Level":7}})",
                R"({"time":"2026-12-23T10:00:01.5000000+01:00","type":"event",)"
                R"("name":"LowFPSForHQGlow","parameters":{"FPS":24.0}})",
            }));
}

TEST(LocalAnalyticsTest, WithoutAnIdentifierOrAWritableLogNothingBreaks) {
  TempDir dir;
  FakeClock clock;
  LocalAnalytics noId(dir / "events.jsonl", "", &clock);
  bool completed = false;
  // Completion is not success: the callback runs on the Tick even though the empty identifier
  // keeps the service uninitialised.
  noId.Init([&] { completed = true; }, nullptr);
  noId.Tick(0.016);
  EXPECT_TRUE(completed) << "the completion callback learns of the failure";
  EXPECT_FALSE(noId.IsInitialized());

  // The folder "missing" is not created, so the log cannot be opened. Three events then give one
  // line on stderr, not three.
  LocalAnalytics unwritable(dir / "missing" / "events.jsonl", "prismroll", &clock);
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) unwritable.LogAppEvent("Death", std::nullopt, {{"Level", i}});
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

// ---- the locator ----

TEST_F(EngineTest, ServicesAreFakesUntilInstalledAndTickWhenTheyNeedTo) {
  // After a reset the locator hands out fakes that record what they are asked, so code under test
  // can call a service without checking that one is installed.
  Services::Reset();
  EXPECT_NE(dynamic_cast<RecordingAdverts*>(&Services::adverts()), nullptr);
  EXPECT_NE(dynamic_cast<RecordingAnalytics*>(&Services::analytics()), nullptr);
  EXPECT_NE(dynamic_cast<FakeClock*>(&Services::clock()), nullptr);
  Services::vibration().Vibrate(50);
  EXPECT_EQ(dynamic_cast<RecordingVibration&>(Services::vibration()).durations,
            std::vector<int>{50});

  TempDir dir;
  auto& analytics = Services::Install(std::make_unique<LocalAnalytics>(dir / "e.jsonl", "id"));
  bool completed = false;
  analytics.Init([&] { completed = true; }, nullptr);
  Boot([](Scene&) {});
  // Nothing here calls Tick on the analytics; the runtime does it as part of the frame, and that
  // completes the Init above.
  runtime.Step();
  EXPECT_TRUE(completed) << "an installed frame service ticks with the frames";
  // The callback refers to a local variable and the log lies in the local folder, so the service
  // is dropped while both still exist.
  Services::Reset();
}

TEST_F(EngineTest, InstallingTheLocalServicesTwiceKeepsTheProgressOnDisk) {
  TempDir dir;
  std::ofstream(dir / GameConfig::FileName()) << R"({"advert_game_id":"7654321"})";
  for (int run = 0; run < 2; ++run) {
    Services::InstallLocal(dir.path());
    ASSERT_NE(dynamic_cast<SqliteStore*>(&Prefs::store()), nullptr) << "run " << run;
    // The first run reads 0 and stores 250, and the second must read 250. A store emptied or
    // replaced by the second install would give 0 again.
    EXPECT_EQ(Prefs::GetInt("TotalCurrency", 0), run * 250);
    Prefs::SetInt("TotalCurrency", 250);
  }
  EXPECT_EQ(Services::config().advertGameId, "7654321");
  auto* analytics = dynamic_cast<LocalAnalytics*>(&Services::analytics());
  ASSERT_NE(analytics, nullptr);
  EXPECT_EQ(analytics->logFile(), dir / "events.jsonl");
  EXPECT_NE(dynamic_cast<LocalAdverts*>(&Services::adverts()), nullptr);
  EXPECT_EQ(Input::router, &UiEventSystem::instance());
  Services::Reset();
  // The preference store is installed apart from the services, so it is replaced by a call of its
  // own, made while the folder is still in scope.
  Prefs::Install(nullptr);
}
