/*
 * Plays small hand-made clips on an Animation component and checks the poses, the events and when
 * playback ends. The fixture boots a scene with a panel, a frame and a star, and bound events
 * write their names to the shared log. Tests add a clip, bind its events, then play it and mostly
 * step it by hand with Advance; the game-time test lets the runtime drive it instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/anim/Animation.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"

using namespace engine;

class AnimTest : public EngineTest {
 protected:
  // The scene owns what these point to. SetUp fills them while the scene is built, before a test
  // body runs.
  Animation* anim = nullptr;
  GameObject* panel = nullptr;
  GameObject* star = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    Boot([this](Scene& s) {
      panel = s.CreateObject("panel");
      panel->AddComponent<RectTransform>();
      panel->AddComponent<Image>();
      // The extra level makes the star a grandchild, so a track must follow the path Frame/Star to
      // reach it.
      GameObject* frame = s.CreateObject("Frame", panel->transform());
      star = s.CreateObject("Star", frame->transform());
      star->AddComponent<Image>();
      anim = panel->AddComponent<Animation>();
    });
  }

  // Binds every event name the clips use to a note in the log.
  void BindLog(std::initializer_list<const char*> names) {
    // The name is captured as a pointer, so it must outlive the binding, as string literals do.
    for (const char* n : names) anim->Bind(n, [this, n] { log.push_back(n); });
  }
};

TEST_F(AnimTest, TracksDriveTheObjectAndItsDescendantsThenHoldTheLastPose) {
  auto clip = std::make_shared<AnimationClip>("OpenSettings", 0.5f);
  clip->AddTrack(AnimProperty::LocalScale).Key(0, Vector3{0, 0, 0}).Key(0.5f, Vector3{1, 1, 1});
  clip->AddTrack(AnimProperty::Alpha, "Frame/Star").Key(0.25f, 0.0f).Key(0.5f, 1.0f);
  clip->AddTrack(AnimProperty::AnchoredPosition).Key(0, Vector3{0, -300, 0}).Key(0.5f, {});
  clip->AddTrack(AnimProperty::RotationZ, "Missing/Child").Key(0, 10.0f);  // skipped
  anim->AddClip(clip);

  ASSERT_TRUE(anim->Play("OpenSettings"));
  EXPECT_EQ(panel->transform()->localScale, Vector3(0, 0, 0)) << "the first pose shows at once";
  // The alpha track has no key before 0.25, so its first value already holds at time 0.
  EXPECT_EQ(star->GetComponent<Image>()->color.a, 0.0f);
  // At 0.375 the scale is 0.375 / 0.5 = 0.75 and the position has a quarter of its -300 left, -75.
  // Alpha is halfway between its keys at 0.25 and 0.5.
  anim->Advance(0.375f);
  EXPECT_NEAR(panel->transform()->localScale.x, 0.75f, 1e-5);
  EXPECT_NEAR(star->GetComponent<Image>()->color.a, 0.5f, 1e-5);
  EXPECT_NEAR(panel->GetComponent<RectTransform>()->anchoredPosition.y, -75, 1e-3);
  anim->Advance(1.0f);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(panel->transform()->localScale, Vector3(1, 1, 1));
  EXPECT_EQ(star->GetComponent<Image>()->color.a, 1.0f);
}

TEST_F(AnimTest, EventsFireOnceEachIncludingAtTheEndWhateverTheFrameLength) {
  auto clip = std::make_shared<AnimationClip>("OpenRewardBox", 1.0f);
  // Added out of order on purpose: the log must follow time, and events exactly at the start and
  // at the end count too.
  clip->AddEvent(1.0f, "PlayParticle").AddEvent(0, "Begin").AddEvent(0.5f, "Middle");
  clip->AddEvent(0.7f, "NobodyListens");
  anim->AddClip(clip);
  BindLog({"Begin", "Middle", "PlayParticle"});
  const std::vector<std::string> all{"Begin", "Middle", "PlayParticle"};
  // A step of 0.5 lands right on the middle event, which must not fire twice, and 3.0 crosses the
  // whole clip in one call. The cap of 400 steps keeps a clip that never ends from hanging the
  // test.
  for (float step : {1 / 60.0f, 1 / 7.0f, 0.5f, 3.0f}) {
    log.clear();
    anim->Play("OpenRewardBox");
    for (int i = 0; i < 400 && anim->isPlaying(); ++i) anim->Advance(step);
    EXPECT_EQ(log, all) << "frames of " << step << " s";
  }
}

TEST_F(AnimTest, AnEndEventCanChainTheNextClip) {
  auto open = std::make_shared<AnimationClip>("BoxRewards", 0.5f);
  open->AddEvent(0.5f, "Next").AddEvent(0.5f, "NotAfterTheSwitch");
  auto idle = std::make_shared<AnimationClip>("IdleRewardBox", 2.0f, /*looping=*/true);
  anim->AddClip(open);
  anim->AddClip(idle);
  anim->Bind("Next", [this] { anim->Play("IdleRewardBox"); });
  BindLog({"NotAfterTheSwitch"});
  anim->Play("BoxRewards");
  // Oversteps the end by 0.1, yet the next clip stands at 0 afterwards: the surplus is not carried
  // over.
  anim->Advance(0.6f);
  EXPECT_TRUE(anim->IsPlaying("IdleRewardBox"));
  EXPECT_TRUE(log.empty()) << "the rest of the old clip's events are dropped";
  EXPECT_FLOAT_EQ(anim->time(), 0);
}

TEST_F(AnimTest, LoopsRepeatTheirEventsAndPlayStopAndUnknownNames) {
  auto pulse = std::make_shared<AnimationClip>("Attention", 0.5f, /*looping=*/true);
  pulse->AddTrack(AnimProperty::RotationZ).Key(0, 0.0f).Key(0.25f, 10.0f).Key(0.5f, 0.0f);
  pulse->AddEvent(0.25f, "Beat");
  anim->AddClip(pulse);
  BindLog({"Beat"});

  EXPECT_FALSE(anim->Play("Atention")) << "a misspelt clip plays nothing";
  EXPECT_FALSE(anim->isPlaying());
  anim->Play("Attention");
  // Beats fall at 0.25, 0.75, 1.25 and 1.75, well clear of 2.0, so rounding in the summed steps
  // cannot change the count.
  for (int i = 0; i < 20; ++i) anim->Advance(0.1f);  // two seconds: four beats
  EXPECT_EQ(log.size(), 4u);
  EXPECT_TRUE(anim->IsPlaying("Attention"));
  const float t = anim->time();
  anim->Play("Attention");
  EXPECT_FLOAT_EQ(anim->time(), t) << "playing what already plays does not rewind";
  anim->Stop("SomethingElse");
  EXPECT_TRUE(anim->isPlaying());
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
  anim->Advance(1);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(AnimTest, ClipsRunOnGameTimeUnlessToldOtherwiseAndAutoplayWhenShown) {
  auto fade = std::make_shared<AnimationClip>("DimmingOn", 1.0f);
  fade->AddEvent(1.0f, "Done");
  anim->clip = fade;
  BindLog({"Done"});
  // The clip was set after the panel was already active, so it takes hiding and showing again to
  // trigger autoplay.
  panel->SetActive(false);
  panel->SetActive(true);  // shown: the default clip starts
  EXPECT_TRUE(anim->IsPlaying("DimmingOn"));

  Time::timeScale = 0;
  runtime.RunSeconds(2);
  EXPECT_TRUE(log.empty()) << "frozen with the game";
  anim->unscaledTime = true;
  // A little more than the clip's one second, so the event at its very end is passed.
  runtime.RunSeconds(1.1);
  EXPECT_EQ(log, std::vector<std::string>{"Done"});
}

TEST_F(AnimTest, AClipWithNoLengthEndsAtOnceEvenWhenLooping) {
  // Wrapping round a loop of zero length uses up no time, so such a clip has to end instead of
  // repeating.
  for (bool looping : {false, true}) {
    log.clear();
    auto snap = std::make_shared<AnimationClip>(looping ? "Loop" : "Once", 0.0f, looping);
    snap->AddTrack(AnimProperty::LocalScale).Key(0, Vector3{2, 2, 2});
    snap->AddEvent(0, "Snap");
    anim->AddClip(snap);
    // The second round binds the same name again, and a single log entry shows that the new
    // binding replaces the old one.
    BindLog({"Snap"});
    anim->Play(snap->name);
    anim->Advance(1 / 60.0f);
    EXPECT_EQ(log, std::vector<std::string>{"Snap"});
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(panel->transform()->localScale, Vector3(2, 2, 2));
  }
}
