#pragma once
// Base of everything that lives in a scene, and Ref<T>: the weak handle used for every
// reference from one scene object to another and for every static that points into a scene.

#include <cstdint>
#include <vector>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t instanceId() const { return slot_; }

  // Resolves a handle; null once the object is gone or the slot was reused.
  static Object* Lookup(uint32_t slot, uint32_t generation);
  uint32_t generation() const;

 private:
  friend class Scene;
  friend class GameObject;
  // A recycled object gives up its slot when it is destroyed, as a deleted one would (every
  // reference to it reads null), and takes a fresh one when it comes back.
  void Retire();
  void Claim();
  // While set, new objects are made without a slot (a scene stocking a prefab's copies).
  static void SetMadeDormant(bool dormant);

  uint32_t slot_ = 0;  // 0 while retired
};

// A weak reference. It reads as null once its target is destroyed or its scene unloaded, so a
// stale static from an earlier scene is never followed. Calling through it is the caller's
// check: `if (auto* t = ref.get()) t->Play();` (operator-> on a null reference yields null, as
// a raw pointer would). Copying is free.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Assign(target); }
  Ref& operator=(T* target) {
    Assign(target);
    return *this;
  }
  T* get() const {
    if (slot_ == 0) return nullptr;
    return static_cast<T*>(Object::Lookup(slot_, generation_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { slot_ = generation_ = 0; }

 private:
  void Assign(T* target) {
    if (target == nullptr) {
      reset();
      return;
    }
    const Object* o = target;
    slot_ = o->instanceId();
    generation_ = o->generation();
  }
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
