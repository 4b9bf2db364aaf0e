#pragma once
// A scene object: a name, a tag, an active flag, a Transform and a list of components.
// "Hierarchy order" everywhere means: the object itself (its components in the order they were
// added), then each child subtree depth-first in child order.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
struct Prefab;

// Builds a fresh T in the place of a recycled one, so it is exactly as AddComponent would make
// it. A component whose buffers are worth keeping (their capacity, never their contents) offers
// them through SpareBuffers() and takes them back through ReuseBuffers().
template <class T, class... Args>
void RenewInPlace(T& c, Args&&... args) {
  if constexpr (requires(T & t) { t.ReuseBuffers(t.SpareBuffers()); }) {
    auto kept = c.SpareBuffers();
    std::destroy_at(&c);
    std::construct_at(&c, std::forward<Args>(args)...);
    c.ReuseBuffers(std::move(kept));
  } else {
    std::destroy_at(&c);
    std::construct_at(&c, std::forward<Args>(args)...);
  }
}

class GameObject final : public Object {
 public:
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool isDestroyed() const { return destroying_; }

  // Adds a component. Outside a scene build or prefab instantiation, its creation hook (and
  // OnEnable) runs at once when the object is active; inside one, when the build completes.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    if (Component* kept = TakeRecycled(typeid(T))) {
      T* renewed = static_cast<T*>(kept);
      RenewInPlace(*renewed, std::forward<Args>(args)...);
      Reattach(renewed);
      return renewed;
    }
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  // First component of type T on this object (enabled or not), or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  // First T in hierarchy order; inactive objects are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  // Every T in hierarchy order, appended to out.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject()->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Recomputes activeInHierarchy for this subtree and runs the enable/disable hooks.
  void RefreshActiveInHierarchy();

 private:
  friend class Scene;
  friend GameObject* Instantiate(const Prefab& prefab, Scene& scene, Vector3 position,
                                 Quaternion rotation, Transform* parent);
  GameObject(Scene* scene, std::string objectName);
  void Attach(std::unique_ptr<Component> component);
  void Reattach(Component* component);

  // Recycling. A kept object comes back through Renew as a new one would be made; its kept
  // components wait in components_[renewNext_, renewEnd_) for the recipe's AddComponent calls,
  // which renew them in order while the types match. The rest are dropped.
  void Renew(Scene* scene, std::string_view objectName);
  Component* TakeRecycled(const std::type_info& type);
  void DropRecycled();
  void RetireAll();

  Scene* scene_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  const Prefab* recycleAs_ = nullptr;  // set on the root of a recycling prefab's instance
  size_t renewNext_ = 0;
  size_t renewEnd_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}

// Shows or hides the object a reference names; a reference whose object is gone is skipped.
inline void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace engine
