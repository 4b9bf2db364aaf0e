#include "engine/scene/Object.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};

// Slot 0 is never used so that a default Ref reads null without a lookup. The tables are never
// destroyed: objects may outlive static destruction at exit and still unregister.
std::vector<Slot>& Slots() {
  static auto* slots = new std::vector<Slot>(1);
  return *slots;
}
std::vector<uint32_t>& FreeSlots() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}

bool madeDormant = false;

}  // namespace

Object::Object() {
  if (!madeDormant) Claim();
}

void Object::SetMadeDormant(bool dormant) { madeDormant = dormant; }

Object::~Object() { Retire(); }

void Object::Claim() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (!free.empty()) {
    slot_ = free.back();
    free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[slot_].object = this;
}

void Object::Retire() {
  if (slot_ == 0) return;
  auto& s = Slots()[slot_];
  s.object = nullptr;
  ++s.generation;
  FreeSlots().push_back(slot_);
  slot_ = 0;
}

uint32_t Object::generation() const { return Slots()[slot_].generation; }

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
  const auto& slots = Slots();
  if (slot >= slots.size()) return nullptr;
  const Slot& s = slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
