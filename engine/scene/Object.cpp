#include "engine/scene/Object.h"

#include <cstddef>

namespace engine {
namespace {

// Room for the slots of a busy run scene (its stocked copies included), so the tables do not
// grow during a run.
constexpr size_t kSlotRoom = 16384;

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};

// Slot 0 is never used so that a default Ref reads null without a lookup. The tables are never
// destroyed: objects may outlive static destruction at exit and still unregister.
std::vector<Slot>& Slots() {
  static auto* slots = [] {
    auto* table = new std::vector<Slot>(1);
    table->reserve(kSlotRoom);
    return table;
  }();
  return *slots;
}
std::vector<uint32_t>& FreeSlots() {
  static auto* free = [] {
    auto* list = new std::vector<uint32_t>();
    list->reserve(kSlotRoom);
    return list;
  }();
  return *free;
}

bool madeDormant = false;

}  // namespace

Object::Object() {
  if (!madeDormant) Claim();
}

void Object::SetMadeDormant(bool dormant) {
  madeDormant = dormant;
}

Object::~Object() {
  Retire();
}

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

uint32_t Object::generation() const {
  return Slots()[slot_].generation;
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
  const auto& slots = Slots();
  if (slot >= slots.size()) return nullptr;
  const Slot& s = slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
