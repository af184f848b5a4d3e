/*
 * Routes each event or removal to the dispatcher of its type. Dispatchers are keyed by the address
 * of the type's EventTypeInfo, so a type must always report the same object. Only registration
 * creates one; for a type without it, sending delivers nothing and removal does nothing.
 */
#include "foundation/core/event_manager.h"

void VEventManager::Send(const std::shared_ptr<VGameEvent>& event) {
  if (!event) return;
  // The sender's shared pointer keeps the object alive while nested sends reuse the pool's slot.
  std::shared_ptr<VGameEvent> keep = event;
  auto it = dispatchers.find(&event->EventType());
  if (it != dispatchers.end()) it->second->Dispatch(keep);
  // Reached even when no channel exists, so the sender gives the event up either way.
  VEventObjectPool::Instance().Free(keep);
}

void VEventManager::GlobalSend(const std::shared_ptr<VGameEvent>& event) {
  if (VEventManager* manager = Instance()) manager->Send(event);
}

void VEventManager::RemoveListener(const std::shared_ptr<VEventListener>& listener) {
  if (!listener) return;
  auto it = dispatchers.find(&listener->eventType());
  if (it != dispatchers.end()) it->second->RemoveListener(*listener);
}

void VEventManager::RemoveAllListenersForEvent(const VGameEvent& event) {
  auto it = dispatchers.find(&event.EventType());
  if (it != dispatchers.end()) it->second->RemoveAllListeners();
}

int VEventManager::ListenerCount(const EventTypeInfo& type) const {
  auto it = dispatchers.find(&type);
  if (it == dispatchers.end()) return 0;
  int n = 0;
  // Deleted entries can stay in the list until a delivery ends, so they are skipped: three entries
  // with one marked count as 2.
  for (const auto& l : it->second->listeners) n += l->IsDeleted() ? 0 : 1;
  return n;
}
