/*
 * Hands out event objects and takes them back, holding at most one spare per event class in slots
 * that belong to the current game context.
 */
#include <unordered_map>
#include <utility>

#include "foundation/context/game_context.h"
#include "foundation/core/game_event.h"

struct VEventObjectPool::Slots {
  std::unordered_map<const EventTypeInfo*, std::shared_ptr<VGameEvent>> dict;
};

VEventObjectPool& VEventObjectPool::Instance() {
  static VEventObjectPool pool;
  return pool;
}

// One pool per run: an event object of one engine is never handed to the next.
VEventObjectPool::Slots& VEventObjectPool::slots() { return KivSDK::GameContext::Current().Get<Slots>(); }

std::shared_ptr<VGameEvent> VEventObjectPool::GetNew(const EventTypeInfo& type) {
  // A class seen for the first time gets an empty slot here, and an empty slot means there is no
  // spare.
  auto& slot = slots().dict[&type];
  if (slot) return std::exchange(slot, nullptr);
  return type.make();
}

void VEventObjectPool::Free(const std::shared_ptr<VGameEvent>& event) {
  if (!event) return;
  auto& slot = slots().dict[&event->EventType()];
  if (!slot) slot = event;
}

void VEventObjectPool::Clear() { slots().dict.clear(); }
