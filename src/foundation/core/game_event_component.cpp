/*
 * Ties bus listeners to a scene object: each listener registered through the endpoint passes
 * through Keep, which tags it, gives it an owner when a registrant is alive, and stores it.
 * Removal by listener, tag, owner or all at once takes it off both the bus and this list. Sending
 * and listening look up the global bus when none is set, while removal uses only the bus already
 * held.
 */
#include "foundation/core/game_event_component.h"

#include "engine/core/game_object.h"

VGameEventComponent* VGameEventComponent::Create(engine::GameObject& object, VEventManager* manager) {
  if (!manager) manager = VEventManager::Instance();
  auto* endpoint = object.GetComponent<VGameEventComponent>();
  if (!endpoint) endpoint = object.AddComponent<VGameEventComponent>();
  // An endpoint that already has a bus keeps it; the manager passed in then has no effect.
  if (!endpoint->eventManager) endpoint->eventManager = manager;
  return endpoint;
}

VEventManager* VGameEventComponent::Manager() {
  if (!eventManager) eventManager = VEventManager::Instance();
  return eventManager.Get();
}

std::shared_ptr<VEventListener> VGameEventComponent::Keep(std::shared_ptr<VEventListener> listener, int tag) {
  if (!listener) return nullptr;
  listener->Tag = tag;
  // With no living registrant the listener gets no owner here, so RemoveListenersOf does not match
  // it through this step.
  if (!registrant.expired()) listener->SetOwner(registrant);
  listeners.push_back(listener);
  return listener;
}

void VGameEventComponent::Send(const std::shared_ptr<VGameEvent>& event) {
  if (VEventManager* m = Manager()) m->Send(event);
}

void VGameEventComponent::RemoveListener(const std::shared_ptr<VEventListener>& listener) {
  if (!listener) return;
  if (VEventManager* m = eventManager.Get()) m->RemoveListener(listener);
  std::erase(listeners, listener);
}

void VGameEventComponent::RemoveListenerWithTag(int tag) {
  // Walking from the back keeps the indexes still to be visited valid after an erase.
  for (size_t i = listeners.size(); i-- > 0;) {
    if (listeners[i]->Tag != tag) continue;
    std::shared_ptr<VEventListener> l = listeners[i];
    if (VEventManager* m = eventManager.Get()) m->RemoveListener(l);
    listeners.erase(listeners.begin() + static_cast<long>(i));
  }
}

void VGameEventComponent::RemoveListenersOf(const engine::Component& component) {
  const std::weak_ptr<void> token = component.LifeToken();
  for (size_t i = listeners.size(); i-- > 0;) {
    if (!listeners[i]->IsOwnedBy(token)) continue;
    std::shared_ptr<VEventListener> l = listeners[i];
    if (VEventManager* m = eventManager.Get()) m->RemoveListener(l);
    else l->MarkDeleted();
    listeners.erase(listeners.begin() + static_cast<long>(i));
  }
}

void VGameEventComponent::ClearListeners() {
  // The list is emptied before the bus is called, so code reached from a removal finds no
  // half-cleared list.
  std::vector<std::shared_ptr<VEventListener>> all = std::move(listeners);
  listeners.clear();
  VEventManager* m = eventManager.Get();
  for (auto& l : all) {
    if (m) m->RemoveListener(l);
    else l->MarkDeleted();  // the bus is gone already; make sure nothing calls it
  }
}
