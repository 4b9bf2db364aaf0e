// Recycled prefab instances: what Instantiate hands back after a Destroy must be a new object in
// every way a caller can see.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Routine.h"

using namespace engine;

namespace {

// A pickup as a game would write it: recipe-set fields, state changed during its life, a
// routine, a trigger and a listener list.
struct Pickup : Component {
  int value = 0;
  int touches = 0;
  // Stays -1 until Awake copies value, so 5 here proves that the recipe filled the fields before
  // the hook ran.
  int awakeSaw = -1;
  std::vector<std::string> listeners;
  // May be null, in which case the hooks record nothing.
  std::vector<std::string>* log = nullptr;
  void Awake() override {
    awakeSaw = value;
    if (log) log->push_back("Awake");
  }
  void OnEnable() override {
    if (log) log->push_back("OnEnable");
  }
  void Start() override {
    if (log) log->push_back("Start");
    StartCoroutine(Blink());
  }
  void OnTriggerEnter(Collider&) override { ++touches; }
  // Never finishes by itself, so each started pickup adds exactly one to the scene's routine
  // count.
  Routine Blink() {
    for (;;) co_await NextFrame();
  }
};

struct Spin : Component {
  float speed = 0;
};

bool extraHalo = false;  // lets a recipe take another shape from one instance to the next

// Both prefabs share this recipe and differ only in the log they write to, which is why their
// instances can be compared field by field.
void BuildPickup(GameObject& root, std::vector<std::string>* log) {
  root.tag = "Bonus";
  auto* p = root.AddComponent<Pickup>();
  p->value = 5;
  p->log = log;
  auto* trigger = root.AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = {1, 1, 1};
  GameObject* visual = root.scene()->CreateObject("Visual", root.transform());
  visual->transform()->localPosition = {0, 0.5f, 0};
  auto* mesh = visual->AddComponent<MeshRenderer>();
  mesh->mesh = MeshKind::Sphere;
  mesh->sharedMaterials = {MakeMaterial("Look", Color::white())};
  visual->AddComponent<Spin>()->speed = 90;
  if (extraHalo) root.scene()->CreateObject("Halo", root.transform())->AddComponent<Spin>();
}

// Everything a caller can read of a tree, in hierarchy order.
void Describe(const GameObject& go, std::ostringstream& out) {
  const Transform& t = *go.transform();
  // Local positions are part of the text, so two instances compare equal only when they were
  // placed at the same spot.
  out << go.name << '/' << go.tag << " active=" << go.activeSelf() << go.activeInHierarchy()
      << " local=" << t.localPosition.x << ',' << t.localPosition.y << ',' << t.localPosition.z
      << " scale=" << t.localScale.x << " rot=" << t.localRotation.w << " [";
  for (const auto& c : go.components()) {
    // A reference to the polymorphic base makes typeid report the derived type of the component.
    const engine::Component& component = *c;
    out << typeid(component).name() << (c->enabled() ? "" : "(off)") << ' ';
    if (const auto* p = dynamic_cast<const Pickup*>(c.get()))
      out << "value=" << p->value << " touches=" << p->touches << " awakeSaw=" << p->awakeSaw
          << " listeners=" << p->listeners.size() << ' ';
    if (const auto* s = dynamic_cast<const Spin*>(c.get())) out << "speed=" << s->speed << ' ';
    if (const auto* m = dynamic_cast<const MeshRenderer*>(c.get()))
      out << "materials=" << m->sharedMaterials.size() << ' ';
  }
  out << "] {";
  // Children are written in their stored order, so a tree with the same parts in another order
  // gives another text.
  for (const Transform* child : t.children()) Describe(*child->gameObject(), out);
  out << "}";
}

std::string Describe(const GameObject& go) {
  std::ostringstream out;
  Describe(go, out);
  return out.str();
}

// Holds two prefabs with one recipe: recycled reuses its destroyed instances, while fresh builds
// new ones and shows what the result should look like.
class RecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    extraHalo = false;
    recycled.recycle = true;
    scene = &Boot([&](Scene& s) {
      // The unit box stands at the origin and overlaps a pickup placed there. A pickup at x = 2
      // covers 1.5 to 2.5 and stays clear of the box, which ends at 0.5, so its touches stay 0.
      auto* ground = s.CreateObject("Player");
      ground->AddComponent<Rigidbody>()->isKinematic = true;
      ground->AddComponent<BoxCollider>()->size = {1, 1, 1};
    });
  }
  void TearDown() override {
    // The flag is a global and outlives the fixture, so it is put back for whatever test runs
    // next.
    extraHalo = false;
    EngineTest::TearDown();
  }

  // Lives a whole life: born, a few frames, everything about it changed, destroyed.
  GameObject* LiveAndDestroy() {
    GameObject* a = Instantiate(recycled, {0, 0, 0});
    runtime.RunFrames(3);
    auto* p = a->GetComponent<Pickup>();
    // From here on each change touches something that Describe prints or a test looks up, on the
    // root as well as on the child, so state left from this life would show in the next one.
    p->value = 99;
    p->listeners = {"a", "b", "c"};
    a->name = "renamed by play";
    a->tag = "Changed";
    a->transform()->localScale = {3, 3, 3};
    a->transform()->Rotate({0, 1, 0}, 40);
    a->transform()->GetChild(0)->gameObject()->SetActive(false);
    a->transform()->GetChild(0)->gameObject()->GetComponent<Spin>()->SetEnabled(false);
    a->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>()->material();
    a->AddComponent<Spin>()->speed = 7;
    scene->CreateObject("Added", a->transform());
    Destroy(a);
    // Destroy only marks the object; the step carries it out, so the instance is already kept when
    // its address is returned.
    runtime.Step();
    return a;
  }

  // The recipe takes the log's address only when it runs, so the logs may be declared after the
  // prefabs.
  Prefab fresh{"Pickup", [this](GameObject& root) { BuildPickup(root, &freshLog); }};
  Prefab recycled{"Pickup", [this](GameObject& root) { BuildPickup(root, &recycledLog); }};
  std::vector<std::string> freshLog, recycledLog;
  Scene* scene = nullptr;
};

TEST_F(RecycleTest, ARecycledInstanceIsIndistinguishableFromANewOne) {
  GameObject* first = LiveAndDestroy();
  const Ref<GameObject> oldObject = first;
  EXPECT_FALSE(oldObject) << "a destroyed instance reads null even while it is kept";
  EXPECT_EQ(scene->keptCount(recycled), 1u);
  // Drops the hooks of the first life. The fresh log is still empty, so both logs start level
  // here.
  recycledLog.clear();

  const size_t routinesBefore = scene->routineCount();
  // The recycled instance is made first, which fixes the order the root list is checked for below.
  GameObject* again = Instantiate(recycled, {2, 0, 0});
  GameObject* brandNew = Instantiate(fresh, {2, 0, 0});
  EXPECT_EQ(again, first) << "the kept object came back";
  EXPECT_EQ(scene->keptCount(recycled), 0u);
  EXPECT_FALSE(oldObject) << "a reference from its last life stays null";
  EXPECT_EQ(Describe(*again), Describe(*brandNew));
  EXPECT_EQ(again->transform()->position(), brandNew->transform()->position());
  EXPECT_EQ(again->GetComponent<Pickup>()->awakeSaw, 5);
  EXPECT_EQ(scene->Find("Added"), nullptr);

  runtime.Step();
  EXPECT_EQ(recycledLog, freshLog) << "the same hooks in the same order";
  // The Blink routines begin in Start, during the step above, so the count is taken after it.
  EXPECT_EQ(scene->routineCount(), routinesBefore + 2) << "one routine each, none left over";
  // Both stand in the scene's order as the newest objects, as a new one would.
  const auto roots = scene->GetRootGameObjects();
  ASSERT_GE(roots.size(), 2u);
  EXPECT_EQ(roots[roots.size() - 2], again);
  EXPECT_EQ(roots.back(), brandNew);
}

TEST_F(RecycleTest, AStockedCopyTakesNothingUntilItIsInstantiated) {
  GameObject* probe = scene->CreateObject("probe");
  // Creating and destroying a probe shows which slot is free next. If stocking used up a slot, the
  // second probe would get another id.
  const uint32_t slot = probe->instanceId();
  Destroy(probe);
  runtime.Step();
  EXPECT_NE(scene->Stock(recycled), nullptr);
  EXPECT_EQ(scene->Stock(fresh), nullptr) << "only a recycling prefab is stocked";
  EXPECT_EQ(scene->CreateObject("probe")->instanceId(), slot)
      << "stocking took no slots: the next object gets the one freed last";
  EXPECT_EQ(scene->keptCount(recycled), 1u);
  EXPECT_TRUE(recycledLog.empty()) << "nothing of the stocked copy woke";
  EXPECT_EQ(scene->Find("Visual"), nullptr) << "nor is it in the scene";

  // Takes the stocked copy, so the kept count falls from 1 to 0.
  GameObject* stocked = Instantiate(recycled, {2, 0, 0});
  GameObject* brandNew = Instantiate(fresh, {2, 0, 0});
  EXPECT_EQ(scene->keptCount(recycled), 0u);
  EXPECT_EQ(Describe(*stocked), Describe(*brandNew));
  runtime.Step();
  EXPECT_EQ(recycledLog, freshLog);
}

TEST_F(RecycleTest, ARecycledTriggerReportsANewOverlap) {
  GameObject* first = Instantiate(recycled, {0, 0, 0});
  runtime.Step();
  EXPECT_EQ(first->GetComponent<Pickup>()->touches, 1);
  Destroy(first);
  runtime.Step();
  GameObject* again = Instantiate(recycled, {0, 0, 0});
  ASSERT_EQ(again, first);
  runtime.Step();
  // A counter carried over from the first life would give 2, and an overlap still remembered from
  // it would give no new enter and leave 0.
  EXPECT_EQ(again->GetComponent<Pickup>()->touches, 1);
}

TEST_F(RecycleTest, ARecipeTakingAnotherShapeBuildsItsOwnTree) {
  // Both directions matter: a kept tree may have a Halo that the recipe no longer makes, or lack
  // one that it now does.
  for (const bool firstHasHalo : {true, false}) {
    SCOPED_TRACE(firstHasHalo ? "fewer parts the second time" : "more parts the second time");
    extraHalo = firstHasHalo;
    LiveAndDestroy();
    extraHalo = !firstHasHalo;
    GameObject* again = Instantiate(recycled);
    GameObject* brandNew = Instantiate(fresh);
    EXPECT_EQ(Describe(*again), Describe(*brandNew));
    Destroy(again);
    Destroy(brandNew);
    // Carries out both destructions, so the next round does not start with these two still in the
    // scene.
    runtime.Step();
  }
}

TEST_F(RecycleTest, OnlyWholeInstancesAreKeptAndTheResetDropsThem) {
  // A part destroyed alone, or an instance inside a tree that is not recycled, goes for good.
  GameObject* a = Instantiate(recycled);
  Destroy(a->transform()->GetChild(0)->gameObject());
  GameObject* holder = scene->CreateObject("Holder");
  // This instance is a child of Holder and dies as part of that tree, not as the object Destroy
  // was called on.
  Instantiate(recycled, {}, Quaternion::identity(), holder->transform());
  Destroy(holder);
  runtime.Step();
  EXPECT_EQ(scene->keptCount(recycled), 0u);

  Destroy(a);
  runtime.Step();
  // The root counts as a whole instance even though its Visual was destroyed earlier; what matters
  // is that Destroy was called on the root itself.
  EXPECT_EQ(scene->keptCount(recycled), 1u);
  ResetEngine(1);
  // The scene member still holds the address from SetUp, so the new scene is reached through next.
  Scene& next = Boot([](Scene&) {});
  EXPECT_EQ(next.keptCount(recycled), 0u);
  EXPECT_EQ(Describe(*Instantiate(recycled)), Describe(*Instantiate(fresh)));
}

}  // namespace
