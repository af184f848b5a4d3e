// VGameEventComponent: a scene object's endpoint on the bus, shared by the object's components. It
// remembers the listeners registered through it and removes them all when its object is destroyed.
// A listener registered after a component asked for the endpoint (VBaseComponent::GetEventComp)
// belongs to that component and goes when it goes, even while the object lives on.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "foundation/core/event_manager.h"

class VGameEventComponent : public engine::Component {
 public:
  // The object's endpoint (made when missing); `manager` null means the global bus.
  static VGameEventComponent* Create(engine::GameObject& object, VEventManager* manager);

  // Sending
  void Send(const std::shared_ptr<VGameEvent>& event);

  // Listening
  template <class T> std::shared_ptr<VEventListener> Listen(std::function<void(T&)> handler, int tag = 0);
  template <class T> std::shared_ptr<VEventListener> Listen(std::function<void(T&)> handler, int priority, int tag);
  // Publishes property T: every new listener of T receives the getter's value at once.
  template <class T> std::shared_ptr<VEventListener> DefineProperty(std::function<std::shared_ptr<T>()> getter);
  // Sends the property's current value to every listener of T.
  template <class T> void NotifyProperty() { Send(VGameListenEventOf<T>::Create(nullptr)); }
  void RemoveListener(const std::shared_ptr<VEventListener>& listener);
  void RemoveListenerWithTag(int tag);
  void ClearListeners();
  // Ownership: listeners registered from now on belong to `component` (until another one asks).
  void SetRegistrant(const engine::Component& component) { registrant = component.LifeToken(); }
  void RemoveListenersOf(const engine::Component& component);

  int ListenerCount() const { return static_cast<int>(listeners.size()); }
  void OnDestroyed() override { ClearListeners(); }

 private:
  VEventManager* Manager();
  std::shared_ptr<VEventListener> Keep(std::shared_ptr<VEventListener> listener, int tag);

  std::vector<std::shared_ptr<VEventListener>> listeners;
  engine::Ref<VEventManager> eventManager;
  std::weak_ptr<void> registrant;
};

template <class T>
std::shared_ptr<VEventListener> VGameEventComponent::Listen(std::function<void(T&)> handler, int tag) {
  VEventManager* m = Manager();
  return m ? Keep(m->Listen<T>(std::move(handler)), tag) : nullptr;
}

template <class T>
std::shared_ptr<VEventListener> VGameEventComponent::Listen(std::function<void(T&)> handler, int priority, int tag) {
  VEventManager* m = Manager();
  return m ? Keep(m->Listen<T>(std::move(handler), priority), tag) : nullptr;
}

template <class T>
std::shared_ptr<VEventListener> VGameEventComponent::DefineProperty(std::function<std::shared_ptr<T>()> getter) {
  VEventManager* m = Manager();
  return m ? Keep(m->ObserveListen<T>(std::move(getter)), 0) : nullptr;
}
