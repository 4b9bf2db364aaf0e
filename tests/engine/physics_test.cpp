/*
 * Runs the physics step on small scenes and checks what scripts get to hear of it. The fixture
 * boots a scene with one ball, and each test adds gates, a road or a camera to the running scene,
 * moves things by setting localPosition, steps the runtime and then reads what the recording
 * components collected. Overlaps are found during a step, so a position set by hand has no effect
 * on the records until the next one. The pointer tests follow a press from a screen position
 * through the camera to a collider, or to the router that may take it first.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Keeps the tag of whatever entered, in order of arrival, so the length counts the events and the
// entries tell who caused them.
struct Contacts : Component {
  std::vector<std::string> others;
  void OnTriggerEnter(Collider& other) override { others.push_back(other.gameObject()->tag); }
};

struct Pointer : Component {
  std::vector<std::string> log;
  void OnMouseDown() override { log.push_back("down"); }
  void OnMouseDrag() override { log.push_back("drag"); }
  void OnMouseUp() override { log.push_back("up"); }
};

}  // namespace

// The ball is the one object with a Rigidbody, which a pair needs before it raises trigger events.
// It starts at the origin as a kinematic body, so it stays where a test puts it.
class PhysicsTest : public EngineTest {
 protected:
  GameObject* ball = nullptr;
  Contacts* ballContacts = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    Boot([this](Scene& s) {
      ball = s.CreateObject("ball");
      ball->tag = "Player";
      ball->AddComponent<SphereCollider>()->radius = 0.2f;
      auto* body = ball->AddComponent<Rigidbody>();
      body->isKinematic = true;
      ballContacts = ball->AddComponent<Contacts>();
    });
  }
  // Adds a trigger without a Rigidbody to the scene that is already running. Both radii are 0.2,
  // so a gate and the ball overlap when their centres are less than 0.4 apart.
  Contacts* AddGateBall(Vector3 at, const char* tag = "Coin") {
    GameObject* g = runtime.scene()->CreateObject("gate");
    g->tag = tag;
    g->transform()->localPosition = at;
    auto* c = g->AddComponent<SphereCollider>();
    c->radius = 0.2f;
    c->isTrigger = true;
    return g->AddComponent<Contacts>();
  }
};

TEST_F(PhysicsTest, TriggerEnterFiresOncePerNewOverlapToBothSides) {
  Contacts* gate = AddGateBall({0, 0, 1});
  runtime.Step();
  EXPECT_TRUE(gate->others.empty());
  // The centres are now 0.2 apart, where at the start they were 1 apart.
  ball->transform()->localPosition = {0, 0, 0.8f};
  runtime.RunFrames(5);  // overlapping for five frames: one event
  EXPECT_EQ(gate->others, (std::vector<std::string>{"Player"}));
  EXPECT_EQ(ballContacts->others, (std::vector<std::string>{"Coin"}));
  ball->transform()->localPosition = {0, 0, 3};
  runtime.Step();
  // The step at z = 3 is what makes this a second event: without a frame spent apart, the overlap
  // would count as the old one going on.
  ball->transform()->localPosition = {0, 0, 1};
  runtime.Step();
  EXPECT_EQ(gate->others.size(), 2u) << "leaving and coming back is a new overlap";
}

TEST_F(PhysicsTest, NoEventsWithoutABodyOrFromSwitchedOffColliders) {
  Contacts* a = AddGateBall({5, 0, 0});
  Contacts* b = AddGateBall({5, 0, 0.1f});  // two static triggers overlap: no body, no event
  // This gate lies 0.1 from the ball, so its disabled collider is the only thing that keeps it
  // silent, as switching it on shows below.
  Contacts* off = AddGateBall({0, 0, 0.1f});
  off->GetComponent<SphereCollider>()->SetEnabled(false);
  runtime.RunFrames(2);
  EXPECT_TRUE(a->others.empty());
  EXPECT_TRUE(b->others.empty());
  EXPECT_TRUE(off->others.empty());
  off->GetComponent<SphereCollider>()->SetEnabled(true);
  runtime.Step();
  EXPECT_EQ(off->others.size(), 1u);
}

TEST_F(PhysicsTest, FrozenTimeSendsNoEvents) {
  Contacts* gate = AddGateBall({0, 0, 0.1f});
  Time::timeScale = 0;
  runtime.RunFrames(3);
  EXPECT_TRUE(gate->others.empty());
  // The overlap was there throughout the freeze, yet it is reported on the first running frame:
  // frozen frames must not mark it as already seen.
  Time::timeScale = 1;
  runtime.Step();
  EXPECT_EQ(gate->others.size(), 1u);
}

TEST_F(PhysicsTest, ManyBallsStayCheapAndExact) {
  // 300 gate balls along the road; the ball passes through one row only.
  std::vector<Contacts*> gates;
  for (int i = 0; i < 100; ++i)
    for (int lane = -1; lane <= 1; ++lane)
      gates.push_back(AddGateBall({lane * 0.6f, 0, 2.0f + i * 1.5f}));
  // Row 10 of the right lane, at z = 17. Neighbours are 0.6 away across and 1.5 along, both more
  // than the 0.4 at which balls touch.
  ball->transform()->localPosition = {0.6f, 0, 2.0f + 10 * 1.5f};
  runtime.Step();
  int hits = 0;
  for (auto* g : gates) hits += static_cast<int>(g->others.size());
  EXPECT_EQ(hits, 1);
}

TEST_F(PhysicsTest, DynamicBodyFallsOntoTheRoadAndTakesImpulses) {
  GameObject* road = runtime.scene()->CreateObject("road");
  road->transform()->localPosition = {0, -0.5f, 0};
  road->AddComponent<BoxCollider>()->size = {2, 1, 20};
  ball->GetComponent<Rigidbody>()->isKinematic = false;
  ball->transform()->localPosition = {0, 1, 0};
  runtime.RunSeconds(2);
  // The road is 1 high and centred at -0.5, so its top is at 0 and the ball rests with its centre
  // one radius above.
  EXPECT_NEAR(ball->transform()->position().y, 0.2f, 0.02f);
  ball->GetComponent<Rigidbody>()->AddForce({0, 3, 0}, ForceMode::Impulse);
  runtime.RunFrames(10);
  EXPECT_GT(ball->transform()->position().y, 0.4f);
}

TEST_F(PhysicsTest, CameraConversionsRoundTripAndPointerPressesHitColliders) {
  GameObject* camObj = runtime.scene()->CreateObject("camera");
  camObj->tag = "MainCamera";
  camObj->transform()->localPosition = {0, 2, -4};
  camObj->transform()->localRotation = Quaternion::AngleAxis(20, Vector3::right());
  Camera* cam = camObj->AddComponent<Camera>();
  ASSERT_EQ(Camera::main(), cam);

  const Vector3 world{0.6f, 0, 3};
  // The result carries a depth as well as the two screen coordinates; without it the way back
  // could not tell which point on the view ray was meant.
  const Vector3 screen = cam->WorldToScreenPoint(world);
  const Vector3 back = cam->ScreenToWorldPoint(screen);
  EXPECT_NEAR(back.x, world.x, 1e-4);
  EXPECT_NEAR(back.y, world.y, 1e-4);
  EXPECT_NEAR(back.z, world.z, 1e-4);
  EXPECT_GT(screen.x, Screen::width / 2.0f) << "positive x is to the right";

  Pointer* pad = ball->AddComponent<Pointer>();
  const Vector3 onBall = cam->WorldToScreenPoint(ball->transform()->position());
  Input::SetPointerPosition({onBall.x, onBall.y});
  Input::SetMouseButton(0, true);
  // Of the three held frames the first gives "down" and the other two give "drag"; "up" comes with
  // the frame after the release.
  runtime.RunFrames(3);
  Input::SetMouseButton(0, false);
  runtime.Step();
  EXPECT_EQ(pad->log, (std::vector<std::string>{"down", "drag", "drag", "up"}));

  // Pressing empty space reaches nobody.
  pad->log.clear();
  Input::SetPointerPosition({5, 5});
  Input::SetMouseButton(0, true);
  runtime.Step();
  EXPECT_TRUE(pad->log.empty());
}

TEST_F(PhysicsTest, TheInterfaceTakesPressesBeforeTheWorld) {
  struct Ui : PointerRouter {
    int downs = 0, drags = 0, ups = 0;
    // Returns true on each call, which claims the press, so the ball under the pointer hears
    // nothing of it, nor of the drag and release that follow.
    bool PointerDown(Vector2) override { return ++downs > 0; }
    void PointerDrag(Vector2) override { ++drags; }
    void PointerUp(Vector2) override { ++ups; }
  } ui;
  Input::router = &ui;
  GameObject* camObj = runtime.scene()->CreateObject("camera");
  camObj->transform()->localPosition = {0, 0, -4};
  Camera* cam = camObj->AddComponent<Camera>();
  Pointer* pad = ball->AddComponent<Pointer>();
  const Vector3 onBall = cam->WorldToScreenPoint({0, 0, 0});
  Input::SetPointerPosition({onBall.x, onBall.y});
  Input::SetMouseButton(0, true);
  runtime.RunFrames(2);
  Input::SetMouseButton(0, false);
  runtime.Step();
  EXPECT_EQ(ui.downs, 1);
  EXPECT_EQ(ui.drags, 1);
  EXPECT_EQ(ui.ups, 1);
  EXPECT_TRUE(pad->log.empty());
  // The router is global and ui is local to this test, so the pointer has to be cleared before ui
  // goes out of scope.
  Input::router = nullptr;
}
