/*
 * Owns a scene's objects and takes them through creation, frame hooks, timed routines and
 * destruction. objects_ holds ownership, while the other component lists hold raw pointers that
 * must be purged before anything is freed. Creation hooks wait in pendingAwake_ while a build is
 * open, then run together when the outermost one closes. Destroying only sets flags and queues;
 * FlushDestroys later runs the hooks and frees the objects, or keeps recycling trees in kept_,
 * from which BeginRenewing, RenewObject and EndRenewing bring them back in creation calls.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Time.h"

namespace engine {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {
  all_.reserve(1024);
  behaviours_.reserve(512);
  colliders_.reserve(512);
  routines_.reserve(128);
  renewed_.reserve(64);
}

Scene::~Scene() {
  Unload();
}

GameObject* Scene::CreateObject(std::string objectName, Transform* parent) {
  // A stocked copy belongs to its kept tree and joins none of the scene's lists, so no frame phase
  // or search meets it until it is renewed.
  if (stocking_) {
    stocking_->push_back(std::unique_ptr<GameObject>(new GameObject(this, std::move(objectName))));
    GameObject* go = stocking_->back().get();
    if (parent && parent->gameObject()->scene() == this) {
      go->transform_->parent_ = parent;
      parent->children_.push_back(go->transform_);
    }
    return go;
  }
  // Kept objects are used first; when the recipe asks for more than the tree holds, the rest are
  // made new.
  GameObject* go = isRenewing_ ? RenewObject(objectName) : nullptr;
  if (!go) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(this, std::move(objectName))));
    go = objects_.back().get();
  }
  all_.push_back(go->transform());
  // EndBuild and OnActivated wake only components with this flag clear, so setting it here makes
  // them pass over the transform.
  go->transform()->awoken_ = true;
  // A parent in another scene is ignored and the object stays a root. A child takes its parent's
  // active state at once, before components are added.
  if (parent && parent->gameObject()->scene() == this) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
  }
  return go;
}

// ---- recycling ----

bool Scene::BeginRenewing(const Prefab& prefab) {
  if (isRenewing_) return false;  // a recycling prefab inside another's recipe is made anew
  // The newest matching tree is taken first.
  for (size_t i = kept_.size(); i-- > 0;) {
    KeptTree& tree = kept_[i];
    if (tree.prefab != &prefab) continue;
    if (roomForKeptDue_) {
      RoomForKept();
      roomForKeptDue_ = false;
    }
    // Clearing prefab frees the entry, while last remembers which prefab its storage was sized
    // for. The swap then hands the objects to renewing_ without allocating.
    tree.prefab = nullptr;
    tree.last = &prefab;
    renewing_.swap(tree.objects);
    renewingTree_ = i;
    renewNextObject_ = 0;
    isRenewing_ = true;
    return true;
  }
  return false;
}

GameObject* Scene::RenewObject(std::string_view objectName) {
  // Objects are matched by position, not by name: the recipe's third CreateObject gets the third
  // kept object, renamed. The raw pointer goes into renewed_ before the move empties the owner.
  if (renewNextObject_ >= renewing_.size()) return nullptr;
  std::unique_ptr<GameObject>& kept = renewing_[renewNextObject_++];
  kept->Renew(this, objectName);
  renewed_.push_back(kept.get());
  objects_.push_back(std::move(kept));
  return objects_.back().get();
}

void Scene::EndRenewing() {
  // Components the recipe did not ask for again are dropped only now, once no more AddComponent
  // calls can claim them.
  for (GameObject* go : renewed_) go->DropRecycled();
  renewed_.clear();
  renewing_.clear();  // kept objects the recipe did not ask for go for good
  kept_[renewingTree_].objects.swap(renewing_);  // the entry keeps its own room
  isRenewing_ = false;
}

GameObject* Scene::Stock(const Prefab& prefab) {
  // Null means nothing was stocked: the prefab does not recycle, or a renewal or another stocking
  // is under way.
  if (!prefab.recycle || isRenewing_ || stocking_) return nullptr;
  KeptTree* tree = &FreeTree(prefab);
  stocking_ = &tree->objects;
  // Objects built while this is set claim no slot, so they take up no handles until they are
  // renewed. It must be cleared again before ordinary objects are made.
  Object::SetMadeDormant(true);
  GameObject* root = CreateObject(prefab.name);
  if (prefab.build) prefab.build(*root);
  Object::SetMadeDormant(false);
  stocking_ = nullptr;
  tree->prefab = &prefab;
  // The room is made before the first kept tree is taken back, once for a whole stocking.
  roomForKeptDue_ = true;
  return root;
}

// The scene's lists keep room for every kept object and component, so taking kept trees back
// never grows them.
void Scene::RoomForKept() {
  // Reserves for the current size plus everything kept: 10 live objects and two kept trees of 3
  // make room for 16 in objects_.
  size_t objects = 0, components = 0, colliders = 0;
  for (const KeptTree& t : kept_) {
    objects += t.objects.size();
    for (const std::unique_ptr<GameObject>& o : t.objects) {
      components += o->components().size();
      for (const std::unique_ptr<Component>& c : o->components())
        colliders += c->AsCollider() != nullptr;
    }
  }
  objects_.reserve(objects_.size() + objects);
  all_.reserve(all_.size() + components + objects);  // each object's transform too
  colliders_.reserve(colliders_.size() + colliders);
}

// A free entry, best one that held the same prefab before (its list has the room).
Scene::KeptTree& Scene::FreeTree(const Prefab& prefab) {
  KeptTree* any = nullptr;
  for (KeptTree& t : kept_) {
    if (t.prefab) continue;
    if (t.last == &prefab) return t;
    if (!any) any = &t;
  }
  return any ? *any : kept_.emplace_back();
}

// Counts whole trees, not objects; a tree being renewed has its prefab cleared and is not counted.
size_t Scene::keptCount(const Prefab& prefab) const {
  return static_cast<size_t>(std::count_if(kept_.begin(), kept_.end(),
                                           [&](const KeptTree& t) { return t.prefab == &prefab; }));
}

// The topmost of an object's dying ancestors (itself when its parent stays): a destroyed tree
// is kept or deleted as that object's prefab says.
static const GameObject& TopDying(const GameObject& object) {
  // If A stays while its child B and grandchild C die, both B and C lead to B. The walk needs the
  // parent links inside the dying tree to be intact.
  const GameObject* top = &object;
  while (const Transform* p = top->transform()->parent()) {
    if (!p->gameObject()->isDestroyed()) break;
    top = p->gameObject();
  }
  return *top;
}

// A destroyed object whose recycling root goes with it joins that root's kept tree (its slots
// given up in the order deleting would give them up); any other is deleted.
void Scene::KeepOrDelete(std::unique_ptr<GameObject>& object) {
  if (!object->recycleAs_) {
    object.reset();
    return;
  }
  // The first object of a dying tree claims an entry and sets its root; the others find that entry
  // by the same root and join it.
  const GameObject* root = &TopDying(*object);
  KeptTree* tree = nullptr;
  for (KeptTree& t : kept_)
    if (t.root == root) tree = &t;
  if (!tree) {
    tree = &FreeTree(*root->recycleAs_);
    tree->prefab = root->recycleAs_;
    tree->root = root;
  }
  object->RetireAll();
  tree->objects.push_back(std::move(object));
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->transform()->parent() && !o->destroying_) roots.push_back(o.get());
  return roots;
}

namespace {
template <class Pred>
GameObject* FindInTree(GameObject* go, Pred& pred) {
  if (pred(*go)) return go;
  for (Transform* c : go->transform()->children())
    if (GameObject* hit = FindInTree(c->gameObject(), pred)) return hit;
  return nullptr;
}
}  // namespace

// Searches root trees depth-first and returns the first match. Inactive objects count, dying ones
// do not.
GameObject* Scene::Find(std::string_view objectName) const {
  auto pred = [&](const GameObject& g) { return !g.isDestroyed() && g.name == objectName; };
  for (const auto& o : objects_)
    if (!o->transform()->parent())
      if (GameObject* hit = FindInTree(o.get(), pred)) return hit;
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  auto pred = [&](const GameObject& g) { return !g.isDestroyed() && g.tag == tag; };
  for (const auto& o : objects_)
    if (!o->transform()->parent())
      if (GameObject* hit = FindInTree(o.get(), pred)) return hit;
  return nullptr;
}

// ---- creation and activation ----

void Scene::Register(Component* c) {
  if (stocking_) return;  // a stocked copy is listed when it is renewed
  all_.push_back(c);
  if (c->receivesFrameHooks_) behaviours_.push_back(c);
  if (Collider* col = c->AsCollider()) colliders_.push_back(col);
  if (auto* body = dynamic_cast<Rigidbody*>(c)) bodies_.push_back(body);
  // Inside a build the hooks wait, so they see the fields the recipe sets after adding the
  // component.
  if (building()) {
    pendingAwake_.push_back(c);
    return;
  }
  if (!c->gameObject_->activeInHierarchy()) return;
  Awaken(*c);
  // Checked again after Awaken, because Awake may have disabled, destroyed or deactivated the
  // component, or already caused its OnEnable.
  if (c->enabled_ && !c->enableNotified_ && !c->destroying_ &&
      c->gameObject_->activeInHierarchy()) {
    c->enableNotified_ = true;
    c->OnEnable();
  }
}

void Scene::Awaken(Component& c) {
  // Set before Awake runs, so an activation caused by the hook does not wake the component a
  // second time.
  c.awoken_ = true;
  // The component may have moved to the persistent scene while its build was still open.
  if (c.receivesFrameHooks_) c.gameObject_->scene_->pendingStart_.push_back(&c);
  c.Awake();
}

void Scene::EndBuild() {
  // Only the outermost build gets past here: closing at depth 2 leaves 1 and returns, closing at
  // depth 1 runs the hooks. An unmatched call at depth 0 does nothing.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  // Every creation hook of the build first, then the enable hooks.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    // The list is read by index because a hook may add entries and move its storage.
    Component* c = pendingAwake_[i];
    if (!c->awoken_ && !c->destroying_ && c->gameObject_->activeInHierarchy()) Awaken(*c);
  }
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    Component* c = pendingAwake_[i];
    if (c->awoken_ && c->enabled_ && !c->enableNotified_ && !c->destroying_ &&
        c->gameObject_->activeInHierarchy()) {
      c->enableNotified_ = true;
      c->OnEnable();
    }
  }
  pendingAwake_.clear();
}

void Scene::OnActivated(GameObject& object) {
  if (stocking_) return;
  auto& comps = object.components_;
  if (building()) {
    // This may list a component twice. The awoken_ and enableNotified_ tests in EndBuild keep its
    // hooks from repeating.
    for (auto& c : comps) pendingAwake_.push_back(c.get());
    return;
  }
  // All of the object's components wake before the first is enabled, so an OnEnable can rely on
  // its siblings' Awake having run.
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->awoken_ && !c->destroying_) Awaken(*c);
  }
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->enabled_ && !c->enableNotified_ && !c->destroying_ && object.activeInHierarchy()) {
      c->enableNotified_ = true;
      c->OnEnable();
    }
  }
}

void Scene::OnDeactivated(GameObject& object) {
  if (stocking_) return;
  auto& comps = object.components_;
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    // Only a component whose OnEnable ran is told. The flag is cleared before the hook so a nested
    // change cannot send it twice.
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      c->OnDisable();
    }
  }
}

// ---- frame phases ----

void Scene::RunStarts() {
  // The list is compacted in place as it is read. With 5 queued, 2 of them disabled and 1 more
  // woken by a hook, those 2 move to the front, the new one follows, and the size becomes 3.
  const size_t n = pendingStart_.size();
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    Component* c = pendingStart_[i];
    if (c->destroying_ || c->started_) continue;
    if (c->enabled_ && c->gameObject_->activeInHierarchy()) {
      c->started_ = true;
      c->Start();
    } else {
      pendingStart_[kept++] = c;
    }
  }
  // Components woken during these Start hooks wait for the next frame.
  for (size_t i = n; i < pendingStart_.size(); ++i) pendingStart_[kept++] = pendingStart_[i];
  pendingStart_.resize(kept);
}

void Scene::RunUpdates() {
  // The count is taken once, so behaviours added by an Update are left out of this pass.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = behaviours_[i];
    if (c->started_ && c->enabled_ && !c->destroying_ && c->gameObject_->activeInHierarchy())
      c->Update();
  }
}

void Scene::RunLateUpdates() {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    // A component still waiting for its Start gets no LateUpdate either.
    Component* c = behaviours_[i];
    if (c->started_ && c->enabled_ && !c->destroying_ && c->gameObject_->activeInHierarchy())
      c->LateUpdate();
  }
}

// ---- destruction ----

namespace {
void MarkSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform()->children()) MarkSubtree(child->gameObject(), out);
}
}  // namespace

void Scene::QueueDestroy(GameObject* object) {
  // Repeated calls and objects of other scenes are ignored. Nothing is freed here, so pointers
  // held by a running phase stay valid until FlushDestroys.
  if (!object || object->destroying_ || object->scene_ != this) return;
  const size_t first = destroyObjects_.size();
  MarkSubtree(object, destroyObjects_);
  for (size_t i = first; i < destroyObjects_.size(); ++i) {
    GameObject* go = destroyObjects_[i];
    go->destroying_ = true;
    for (auto& c : go->components_) c->destroying_ = true;
  }
}

void Scene::QueueDestroy(Component* component) {
  // A transform cannot be removed alone; it goes with its object.
  if (!component || component->destroying_ || dynamic_cast<Transform*>(component)) return;
  component->destroying_ = true;
  destroyComponents_.push_back(component);
}

void Scene::FlushDestroys() {
  if (destroyObjects_.empty() && destroyComponents_.empty()) {
    CompactRoutines();
    return;
  }
  // Hooks first; they may queue more destruction, so loop until nothing new arrives.
  size_t doneObjects = 0, doneComponents = 0;
  while (doneObjects < destroyObjects_.size() || doneComponents < destroyComponents_.size()) {
    for (; doneComponents < destroyComponents_.size(); ++doneComponents) {
      Component* c = destroyComponents_[doneComponents];
      if (c->enableNotified_) {
        c->enableNotified_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      // This only marks the routines. It has to happen while the component still has its slot,
      // because StopAll matches owners through their handles.
      StopAll(*c);
    }
    for (; doneObjects < destroyObjects_.size(); ++doneObjects) {
      GameObject* go = destroyObjects_[doneObjects];
      for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->enableNotified_) {
          c->enableNotified_ = false;
          c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
        StopAll(*c);
      }
    }
  }
  auto dying = [](Component* c) { return c->destroying_; };
  // Raw pointers leave every list before their owners are freed below, and stopped routines are
  // destroyed while their components still exist.
  std::erase_if(all_, dying);
  std::erase_if(behaviours_, dying);
  std::erase_if(pendingStart_, dying);
  std::erase_if(pendingAwake_, dying);
  std::erase_if(colliders_, [](Collider* c) { return c->isDestroyed(); });
  std::erase_if(bodies_, [](Rigidbody* b) { return b->isDestroyed(); });
  CompactRoutines();

  for (Component* c : destroyComponents_) {
    auto& owned = c->gameObject_->components_;
    std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  destroyComponents_.clear();
  // Only links to surviving parents are cut. Links between dying objects remain, since TopDying
  // follows them next.
  for (GameObject* go : destroyObjects_) {
    Transform* t = go->transform_;
    if (t->parent_ && !t->parent_->gameObject()->destroying_) std::erase(t->parent_->children_, t);
  }
  destroyObjects_.clear();
  // Whether each dying object is kept follows its topmost dying ancestor: a recycling instance
  // is kept whole, and a recycling instance inside a tree that is not kept goes with that tree.
  for (const auto& o : objects_)
    if (o->destroying_) o->recycleAs_ = TopDying(*o).recycleAs_;
  // A separate pass, so each object's fate is settled before the first deletion could break a
  // parent chain.
  for (auto& o : objects_)
    if (o->destroying_) KeepOrDelete(o);
  // The root pointers only group objects within one flush; left set, they could match a later tree
  // that dies.
  for (KeptTree& t : kept_) t.root = nullptr;
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
}

void Scene::Unload() {
  // Routines go first, so none outlives its owner. Then every OnDisable runs before the first
  // OnDestroy, and objects are freed only after all lists of raw pointers are empty.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  // The size is read again at each step, so components added by a hook are visited too.
  for (size_t i = 0; i < all_.size(); ++i) {
    Component* c = all_[i];
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      c->OnDisable();
    }
  }
  for (size_t i = 0; i < all_.size(); ++i) {
    Component* c = all_[i];
    // Set before OnDestroy, so StartCoroutine refuses a new routine on this component from its own
    // hook.
    c->destroying_ = true;
    if (c->awoken_) c->OnDestroy();
  }
  // Routines started by the hooks above are abandoned too.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  all_.clear();
  behaviours_.clear();
  pendingAwake_.clear();
  pendingStart_.clear();
  colliders_.clear();
  bodies_.clear();
  destroyObjects_.clear();
  destroyComponents_.clear();
  renewed_.clear();
  renewing_.clear();
  isRenewing_ = false;
  objects_.clear();
  kept_.clear();
  roomForKeptDue_ = false;
}

void Scene::MoveRootTo(GameObject* root, Scene& target) {
  if (!root || root->scene_ != this || &target == this) return;
  root->transform()->SetParent(nullptr, true);
  std::vector<GameObject*> subtree;
  MarkSubtree(root, subtree);
  // The scene pointers change first, because moved() recognises a component by its object no
  // longer pointing here.
  for (GameObject* go : subtree) go->scene_ = &target;
  auto moved = [this](Component* c) { return c->gameObject_->scene_ != this; };
  auto moveList = [&](auto& from, auto& to) {
    for (auto* c : from)
      if (moved(c)) to.push_back(c);
    std::erase_if(from, moved);
  };
  moveList(all_, target.all_);
  moveList(behaviours_, target.behaviours_);
  // Components still waiting for this scene's build to close stay listed here; the build
  // wakes them wherever they now live.
  moveList(pendingStart_, target.pendingStart_);
  moveList(colliders_, target.colliders_);
  moveList(bodies_, target.bodies_);
  for (auto& r : routines_) {
    Component* owner = r.owner.get();
    if (owner && moved(owner)) {
      target.routines_.push_back(r);
      // The coroutine frame now belongs to the target. Emptying this handle lets the entry be
      // erased without destroying the frame.
      r.handle = {};
      r.stopped = true;
    }
  }
  std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
  for (auto& o : objects_)
    if (o->scene_ == &target) target.objects_.push_back(std::move(o));
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
}

// ---- routines ----

RoutineId Scene::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  const RoutineId id = ++nextRoutineId_;
  // Listed before the first step runs, so that step can already stop its own routine. The local
  // handle stays good if the step starts others and the vector grows.
  routines_.push_back({id, Ref<Component>(&owner), h, false});
  h.resume();  // the first step runs at once
  if (h.done()) Stop(id);
  return id;
}

void Scene::Stop(RoutineId id) {
  // Only marked, since a routine may be stopping itself and its frame must not be destroyed while
  // it runs. CompactRoutines destroys it later.
  for (auto& r : routines_)
    if (r.id == id) r.stopped = true;
}

void Scene::StopAll(const Component& owner) {
  for (auto& r : routines_)
    if (r.owner.get() == &owner) r.stopped = true;
}

void Scene::ResumeRoutines() {
  using Kind = Routine::promise_type::WaitKind;
  const int64_t frame = Time::frameCount();
  const double scaled = Time::timeAsDouble();
  const double real = Time::realtimeAsDouble();
  constexpr double kSlack = 1e-9;  // 3 x (1/60) must reach a 0.05 s wait
  // Routines started during this pass lie beyond n; their first step has already run in Start.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.stopped) continue;
    if (!e.owner) {
      e.stopped = true;
      continue;
    }
    const auto& p = e.handle.promise();
    // A routine resumes at most once a frame: one suspended in frame 10 is next considered in
    // frame 11. Waits that are neither Scaled nor Realtime need nothing more.
    if (p.suspendedFrame >= frame) continue;
    bool ready = true;
    if (p.kind == Kind::Scaled) ready = scaled + kSlack >= p.wakeAt;
    if (p.kind == Kind::Realtime) ready = real + kSlack >= p.wakeAt;
    if (!ready) continue;
    // Copied out because resume may grow routines_ and leave e dangling.
    Routine::Handle h = e.handle;
    h.resume();
    if (h.done()) routines_[i].stopped = true;  // the vector may have grown during resume
  }
  CompactRoutines();
}

void Scene::CompactRoutines() {
  // An emptied handle is what marks an entry for removal, so each frame is destroyed once and its
  // entry then erased.
  for (auto& r : routines_)
    if (r.stopped && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

}  // namespace engine
