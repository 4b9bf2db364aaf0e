/*
 * Owns an object's components, passes active state down the hierarchy and rebuilds recycled
 * objects in place. RetireAll gives up the slots of the object and its components; Renew later
 * claims a new slot for the object and opens a range over the kept components, which TakeRecycled
 * hands to AddComponent one by one.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string objectName)
    : name(std::move(objectName)), scene_(scene) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  transform_->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  scene_->Register(raw);
}

void GameObject::Reattach(Component* component) {
  // Renewing constructed the component afresh, which cleared its owner.
  component->gameObject_ = this;
  scene_->Register(component);
}

void GameObject::RetireAll() {
  for (auto& c : components_) c->Retire();
  Retire();
}

void GameObject::Renew(Scene* scene, std::string_view objectName) {
  Claim();
  name.assign(objectName);
  tag.assign("Untagged");
  scene_ = scene;
  activeSelf_ = true;
  activeInHierarchy_ = true;
  destroying_ = false;
  recycleAs_ = nullptr;
  RenewInPlace(*transform_);
  transform_->gameObject_ = this;
  // Component 0 is the Transform, already renewed above; with four components, 1 to 3 are on
  // offer.
  renewNext_ = 1;
  renewEnd_ = components_.size();
}

Component* GameObject::TakeRecycled(const std::type_info& type) {
  if (renewNext_ >= renewEnd_) return nullptr;
  Component* next = components_[renewNext_].get();
  if (typeid(*next) == type) {
    ++renewNext_;
    return next;
  }
  // One mismatch drops all that remain: with A, B, C kept and a recipe adding A then C, B and C go
  // and a new C is made.
  DropRecycled();
  return nullptr;
}

void GameObject::DropRecycled() {
  const auto first = components_.begin() + static_cast<std::ptrdiff_t>(renewNext_);
  components_.erase(first, first + static_cast<std::ptrdiff_t>(renewEnd_ - renewNext_));
  renewNext_ = renewEnd_ = 0;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* p = transform_->parent();
  const bool now = activeSelf_ && (p == nullptr || p->gameObject()->activeInHierarchy());
  // An unchanged result ends the walk, since the children depend only on this flag and their own.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    scene_->OnActivated(*this);
  } else {
    scene_->OnDeactivated(*this);
  }
  // Children may be reparented by the hooks above; walk a snapshot by index.
  for (size_t i = 0; i < transform_->children().size(); ++i)
    transform_->children()[i]->gameObject()->RefreshActiveInHierarchy();
}

}  // namespace engine
