/*
 * Checks the life cycle of scenes and their objects: the order of the hooks, activation, hierarchy
 * walks, deferred destruction, scene changes, prefabs and transforms. Most tests boot a small
 * scene whose Recorder components append their name and hook to a shared log, step the runtime,
 * and then compare the log. Booting already creates and enables the objects, whereas Start and the
 * frame hooks need a step, so many tests look at the log both before and after one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Returns log.size() for an entry that is absent, so comparing with the size tells whether a hook
// ran at all.
size_t IndexOf(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
}

}  // namespace

TEST_F(EngineTest, EveryCreationHookOfALoadedSceneRunsBeforeAnyFirstFrameHook) {
  Boot([&](Scene& s) {
    s.CreateObject("a")->AddComponent<Recorder>(&log, "a");
    GameObject* b = s.CreateObject("b");
    b->AddComponent<Recorder>(&log, "b");
    s.CreateObject("c", b->transform())->AddComponent<Recorder>(&log, "c");
  });
  // Nothing starts before the first frame; all three are created and enabled.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "b:Awake", "c:Awake", "a:OnEnable",
                                           "b:OnEnable", "c:OnEnable"}));
  runtime.Step();
  // c is the last object in hook order and a the first, so c finishing one phase before a enters
  // the next shows that phases do not interleave.
  EXPECT_LT(IndexOf(log, "c:Awake"), IndexOf(log, "a:Start"));
  EXPECT_LT(IndexOf(log, "c:Start"), IndexOf(log, "a:Update"));
  EXPECT_LT(IndexOf(log, "c:Update"), IndexOf(log, "a:LateUpdate"));
}

TEST_F(EngineTest, InactiveObjectsWakeWhenFirstActivated) {
  GameObject* hidden = nullptr;
  Boot([&](Scene& s) {
    hidden = s.CreateObject("panel");
    hidden->AddComponent<Recorder>(&log, "p");
    // Switched off while the scene is still being built, before any hook has run, so the component
    // has not woken yet.
    hidden->SetActive(false);
  });
  runtime.RunFrames(2);
  EXPECT_TRUE(log.empty());
  hidden->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
  runtime.Step();
  // Awake and OnEnable fill entries 0 and 1, so the first step adds Start as entry 2.
  EXPECT_EQ(log[2], "p:Start");
  log.clear();
  hidden->SetActive(false);
  hidden->SetActive(true);
  // Awake belongs to the first activation only; later ones bring just the disable and enable pair.
  EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable", "p:OnEnable"}));
}

TEST_F(EngineTest, DeactivatingAParentHidesTheSubtree) {
  GameObject *parent = nullptr, *child = nullptr;
  Boot([&](Scene& s) {
    parent = s.CreateObject("parent");
    child = s.CreateObject("child", parent->transform());
    child->AddComponent<Recorder>(&log, "c");
  });
  runtime.Step();
  parent->SetActive(false);
  // The child's own flag is untouched. Only the combined state changes, so the child would show
  // again together with its parent.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  // Clears what deactivation itself logged, leaving only hooks from the next frame to be seen.
  log.clear();
  runtime.Step();
  EXPECT_TRUE(log.empty()) << "no frame hooks under an inactive parent";
}

TEST_F(EngineTest, HierarchyOrderIsDepthFirstInCreationOrder) {
  struct Tagged : Component {
    int n;
    explicit Tagged(int v) : n(v) {}
  };
  GameObject* root = nullptr;
  Boot([&](Scene& s) {
    root = s.CreateObject("root");
    root->AddComponent<Tagged>(1);
    GameObject* a = s.CreateObject("a", root->transform());
    a->AddComponent<Tagged>(2);
    s.CreateObject("a1", a->transform())->AddComponent<Tagged>(3);
    GameObject* b = s.CreateObject("b", root->transform());
    b->AddComponent<Tagged>(4);
    // b stays in the tree but is inactive, so its 4 is missing from the default walk while c's 5
    // still follows.
    b->SetActive(false);
    s.CreateObject("c", root->transform())->AddComponent<Tagged>(5);
  });
  auto numbers = [&](bool includeInactive) {
    std::vector<int> out;
    for (auto* t : root->GetComponentsInChildren<Tagged>(includeInactive)) out.push_back(t->n);
    return out;
  };
  // 3 comes before 5 because a's child is visited before root's next child.
  EXPECT_EQ(numbers(false), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(numbers(true), (std::vector<int>{1, 2, 3, 4, 5}));
  // The search includes the object it is called on, and an inactive start object is skipped as
  // well unless inactive ones are asked for.
  EXPECT_EQ(root->transform()->Find("b")->gameObject()->GetComponentInChildren<Tagged>(), nullptr);
  EXPECT_EQ(root->transform()->Find("b")->gameObject()->GetComponentInChildren<Tagged>(true)->n, 4);
}

TEST_F(EngineTest, DestructionIsDeferredToTheFrameEnd) {
  struct Killer : Component {
    // A Ref reads null once its object is destroyed, where a raw pointer would dangle.
    Ref<GameObject> victim;
    void Update() override { engine::Destroy(victim.get()); }
  };
  Ref<GameObject> victim;
  Boot([&](Scene& s) {
    GameObject* v = s.CreateObject("victim");
    v->AddComponent<Recorder>(&log, "v");
    s.CreateObject("child", v->transform())->AddComponent<Recorder>(&log, "vc");
    victim = v;
    s.CreateObject("killer")->AddComponent<Killer>()->victim = v;
  });
  runtime.Step();
  EXPECT_FALSE(victim) << "gone after the frame";
  EXPECT_NE(IndexOf(log, "v:OnDestroy"), log.size());
  EXPECT_NE(IndexOf(log, "vc:OnDestroy"), log.size());
  // Only the killer is left: the victim took its child with it.
  EXPECT_EQ(runtime.scene()->objectCount(), 1u);
}

namespace {
// A menu object that publishes itself in a static, as menu scripts do.
struct Menu : Component {
  // Being static, it outlives the scene that holds the object, which is the case the next test
  // needs.
  static inline Ref<Menu> instance;
  int calls = 0;
  void Awake() override { instance = this; }
};
}  // namespace

TEST_F(EngineTest, RefToAnObjectOfAnUnloadedSceneReadsNull) {
  SceneManager::Register(1, "Run", [](Scene& s) { s.CreateObject("run"); });
  Boot([](Scene& s) { s.CreateObject("menu")->AddComponent<Menu>(); });
  // Proves that Awake filled the static during boot; without this the null check after the load
  // could pass for the wrong reason.
  ASSERT_TRUE(Menu::instance);
  SceneManager::LoadScene(1);
  // LoadScene only files a request; the step carries it out at the end of the frame.
  runtime.Step();
  EXPECT_EQ(runtime.scene()->buildIndex(), 1);
  EXPECT_FALSE(Menu::instance);
  if (Menu* m = Menu::instance.get()) ++m->calls;  // the stale static is skipped
}

TEST_F(EngineTest, ASceneLoadRequestedMidFrameLetsTheFrameFinish) {
  struct Leaver : Component {
    void Update() override { SceneManager::LoadScene(1); }
  };
  SceneManager::Register(
      1, "Next", [&](Scene& s) { s.CreateObject("n")->AddComponent<Recorder>(&log, "next"); });
  Boot([&](Scene& s) {
    s.CreateObject("leaver")->AddComponent<Leaver>();
    // Created after the leaver, so its Update comes later in the same frame than the load request.
    s.CreateObject("after")->AddComponent<Recorder>(&log, "old");
  });
  // Drops the creation hooks that booting logged, so the expected list begins with Start.
  log.clear();
  runtime.Step();
  // The old scene's later Update and LateUpdate still ran, then it unloaded, then the new one
  // was created (but not started).
  EXPECT_EQ(log,
            (std::vector<std::string>{"old:Start", "old:Update", "old:LateUpdate", "old:OnDisable",
                                      "old:OnDestroy", "next:Awake", "next:OnEnable"}));
  EXPECT_EQ(runtime.scene()->buildIndex(), 1);
}

TEST_F(EngineTest, PersistentObjectsSurviveSceneLoads) {
  struct Service : Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  Ref<Service> service;
  SceneManager::Register(1, "Other", [](Scene&) {});
  Boot([&](Scene& s) {
    GameObject* go = s.CreateObject("service");
    service = go->AddComponent<Service>();
    // Moves the object out of the loaded scene into the persistent one, which scene loads leave
    // alone.
    DontDestroyOnLoad(go);
  });
  runtime.Step();
  SceneManager::LoadScene(1);
  runtime.RunFrames(3);
  ASSERT_TRUE(service);
  // One update from the first step and three from RunFrames. The frame that changes scenes counts
  // too, so nothing is skipped or run twice.
  EXPECT_EQ(service->updates, 4);
  EXPECT_EQ(service->scene(), &SceneManager::persistent());
}

TEST_F(EngineTest, PrefabRecipeFieldsAreSetBeforeTheCreationHook) {
  struct Coin : Component {
    int value = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  const Prefab coin{"Coin", [](GameObject& root) {
                      root.AddComponent<Coin>()->value = 7;
                      root.tag = "Coin";
                    }};
  GameObject* parent = nullptr;
  Boot([&](Scene& s) {
    parent = s.CreateObject("segment");
    parent->transform()->localPosition = {0, 0, 10};
  });
  // The position is given in world space even with a parent: the parent stands at z = 10, so world
  // z = 12 becomes local z = 2.
  GameObject* a = Instantiate(coin, {1, 0, 12}, Quaternion::identity(), parent->transform());
  EXPECT_EQ(a->GetComponent<Coin>()->seenInAwake, 7);
  EXPECT_EQ(a->transform()->parent(), parent->transform());
  EXPECT_EQ(a->transform()->localPosition, (Vector3{1, 0, 2}));
  EXPECT_EQ(a->transform()->position(), (Vector3{1, 0, 12}));
}

TEST_F(EngineTest, TransformComposesParentPoses) {
  Boot([](Scene&) {});
  Scene& s = *runtime.scene();
  GameObject* carrier = s.CreateObject("carrier");
  carrier->transform()->localPosition = {0, 0, 5};
  carrier->transform()->localRotation = Quaternion::AngleAxis(90, Vector3::up());
  carrier->transform()->localScale = {2, 2, 2};
  GameObject* ball = s.CreateObject("ball", carrier->transform());
  ball->transform()->localPosition = {0, 0, 1};
  // Scale comes first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), turns to
  // (2, 0, 0) and moves to (2, 0, 5).
  const Vector3 p = ball->transform()->position();
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.z, 5, 1e-5);
  const Vector3 f = carrier->transform()->forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  // Keeping the world pose moves the parent's scale into the child, whose local scale goes from 1
  // to 2.
  ball->transform()->SetParent(nullptr, true);
  EXPECT_NEAR(ball->transform()->position().x, 2, 1e-5);
  EXPECT_NEAR(ball->transform()->localScale.x, 2, 1e-5);

  // Raw quaternion components, as display code sets them, are normalised.
  ball->transform()->SetRotation({0, 0, 1, 1});
  // (0, 0, 1, 1) has length sqrt(2); normalised it is a quarter turn about z, which takes up to
  // -x.
  EXPECT_NEAR(ball->transform()->up().x, -1, 1e-5);
  ball->transform()->localRotation = {1, 0, 0, 1};
  // Here the field is assigned directly, so the raw value must be normalised when it is read: a
  // quarter turn about x takes forward to -y.
  EXPECT_NEAR(ball->transform()->forward().y, -1, 1e-5);
}
