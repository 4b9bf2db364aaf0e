#pragma once
// A loaded scene: owns its objects, their routines, and the per-scene lists the frame loop
// walks (components with frame hooks, colliders, rigid bodies).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {

class Collider;
class Rigidbody;

class Scene {
 public:
  Scene(int buildIndex, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }

  // Creates an empty active object, optionally under a parent (which must be in this scene).
  GameObject* CreateObject(std::string objectName, Transform* parent = nullptr);

  // Roots in creation order.
  std::vector<GameObject*> GetRootGameObjects() const;
  // The same roots without building a list (for per-frame walks).
  template <class Fn>
  void ForEachRoot(Fn&& fn) const {
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject* o = objects_[i].get();
      if (!o->transform()->parent() && !o->isDestroyed()) fn(o);
    }
  }
  // First object with this name / tag in hierarchy order, active or not.
  GameObject* Find(std::string_view objectName) const;
  GameObject* FindWithTag(std::string_view tag) const;
  size_t objectCount() const { return objects_.size(); }

  // While a build is open (a scene builder or a prefab recipe runs), creation hooks wait; when
  // the outermost build closes they run for every new object, then OnEnable.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Recycling, for prefabs that opt in: a destroyed instance's tree is kept (hooks run and
  // references read null as for any destroyed object), and the next instantiation renews the
  // kept objects and components in place while its recipe runs, so it comes out exactly as a
  // new one without touching the heap. Instantiate calls these around the recipe.
  bool BeginRenewing(const Prefab& prefab);
  void EndRenewing();
  size_t keptCount(const Prefab& prefab) const;
  // Makes a copy of a recycling prefab ahead of need, straight into its kept trees: the recipe
  // runs, but nothing is woken, listed or given a slot, so the Instantiate that takes it later
  // renews it exactly as it would have made it new (same hooks, same order, same slots). The
  // root is returned for counting what it holds; it is not in the scene. Null when the prefab
  // does not recycle.
  GameObject* Stock(const Prefab& prefab);

  // Deferred destruction: the object (with its subtree) or component goes at the frame's end.
  void QueueDestroy(GameObject* object);
  void QueueDestroy(Component* component);

  // --- used by the frame loop ---
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void ResumeRoutines();
  void FlushDestroys();
  // Calls fn for every live component in scene order (creation order).
  template <class Fn>
  void ForEachComponent(Fn&& fn) {
    for (size_t i = 0; i < all_.size(); ++i)
      if (Component* c = all_[i]; c && !c->destroying_) fn(*c);
  }
  const std::vector<Collider*>& colliders() const { return colliders_; }
  const std::vector<Rigidbody*>& bodies() const { return bodies_; }
  size_t routineCount() const { return routines_.size(); }

  // Unload: OnDisable/OnDestroy for everything, routines abandoned.
  void Unload();
  // Moves a root object and its subtree (components, routines) into another scene.
  void MoveRootTo(GameObject* root, Scene& target);

  // Routine ids count from 1 again (ids are unique across scenes until then).
  static void ResetRoutineIds() { nextRoutineId_ = 0; }

 private:
  static inline RoutineId nextRoutineId_ = 0;
  friend class GameObject;
  friend class Component;

  struct RoutineEntry {
    RoutineId id;
    Ref<Component> owner;
    Routine::Handle handle;
    bool stopped;
  };

  void Register(Component* c);
  void OnActivated(GameObject& object);
  void OnDeactivated(GameObject& object);
  void Awaken(Component& c);
  void DestroyNow(GameObject* object);
  void Unlist(Component* c);
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  void Resume(size_t index);
  void CompactRoutines();
  GameObject* RenewObject(std::string_view objectName);
  void KeepOrDelete(std::unique_ptr<GameObject>& object);

  // A destroyed recycling instance, its objects in creation order; prefab is null on a free
  // entry, whose list keeps its room for the next one.
  struct KeptTree {
    const Prefab* prefab = nullptr;
    const Prefab* last = nullptr;      // the prefab it held last: its list has that one's room
    const GameObject* root = nullptr;  // while a flush fills it
    std::vector<std::unique_ptr<GameObject>> objects;
  };
  KeptTree& FreeTree(const Prefab& prefab);

  int buildIndex_;
  std::string name_;
  int buildDepth_ = 0;
  void RoomForKept();
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> all_;           // every component, creation order
  std::vector<Component*> behaviours_;    // those with frame hooks
  std::vector<Component*> pendingAwake_;  // added during an open build
  std::vector<Component*> pendingStart_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<RoutineEntry> routines_;
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  bool roomForKeptDue_ = false;  // trees were stocked since the lists last made room
  std::vector<KeptTree> kept_;
  std::vector<std::unique_ptr<GameObject>> renewing_;  // the tree being renewed
  size_t renewNextObject_ = 0;
  size_t renewingTree_ = 0;
  bool isRenewing_ = false;
  std::vector<std::unique_ptr<GameObject>>* stocking_ = nullptr;  // the tree being stocked
  std::vector<GameObject*> renewed_;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
