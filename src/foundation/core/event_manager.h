// VEventManager: the one bus of the game. Main thread only; other threads post through
// VMainThreadRunner first. Delivery is synchronous and may nest to any depth.
#pragma once

#include <memory>
#include <unordered_map>

#include "foundation/core/event_dispatcher.h"
#include "foundation/core/singleton.h"

class VEventManager : public Singleton<VEventManager> {
 public:
  // Sending
  // Delivers on the channel of the event's exact run-time class, then gives the object to the pool.
  void Send(const std::shared_ptr<VGameEvent>& event);
  static void GlobalSend(const std::shared_ptr<VGameEvent>& event);

  // Listening
  template <class T> std::shared_ptr<VEventListener> Listen(std::function<void(T&)> handler);
  template <class T> std::shared_ptr<VEventListener> Listen(std::function<void(T&)> handler, int priority);
  template <class T> std::shared_ptr<VEventListener> ObserveListen(std::function<std::shared_ptr<T>()> getter);
  void RemoveListener(const std::shared_ptr<VEventListener>& listener);
  // Empties the channel of the event's class; during that channel's delivery the listeners are only marked.
  void RemoveAllListenersForEvent(const VGameEvent& event);

  // Diagnostics
  int ListenerCount(const EventTypeInfo& type) const;
  template <class T> int ListenerCount() const { return ListenerCount(EventTypeOf<T>()); }

 private:
  template <class D, class... Args> VEventDispatcher& Channel(const EventTypeInfo& type, Args&... args);

  std::unordered_map<const EventTypeInfo*, std::unique_ptr<VEventDispatcher>> dispatchers;
};

// --- templates -------------------------------------------------------------------------------

template <class D, class... Args>
VEventDispatcher& VEventManager::Channel(const EventTypeInfo& type, Args&... args) {
  auto it = dispatchers.find(&type);
  if (it == dispatchers.end()) it = dispatchers.emplace(&type, std::make_unique<D>(type, args...)).first;
  return *it->second;  // the first registration fixes the channel's kind
}

template <class T>
std::shared_ptr<VEventListener> VEventManager::Listen(std::function<void(T&)> handler) {
  if (!handler) return nullptr;
  auto listener = std::make_shared<VEventListenerForEvent<T>>(std::move(handler));
  Channel<VNormalEventDispatcher>(EventTypeOf<T>()).AddListener(listener);
  Send(VGameListenEventOf<T>::Create(listener.get()));  // a published property answers at once
  return listener;
}

template <class T>
std::shared_ptr<VEventListener> VEventManager::Listen(std::function<void(T&)> handler, int priority) {
  if (!handler) return nullptr;
  auto listener = std::make_shared<VEventListenerWithPriority<T>>(std::move(handler), priority);
  Channel<VPriorityEventDispatcher>(EventTypeOf<T>()).AddListener(listener);
  return listener;
}

template <class T>
std::shared_ptr<VEventListener> VEventManager::ObserveListen(std::function<std::shared_ptr<T>()> getter) {
  if (!getter) return nullptr;
  auto listener = std::make_shared<VEventListenerObserve<T>>(std::move(getter));
  VEventManager& self = *this;
  Channel<VObserveEventDispatcher>(EventTypeOf<VGameListenEventOf<T>>(), self).AddListener(listener);
  std::shared_ptr<VGameEvent> value;
  try {
    value = listener->GetEvent();
  } catch (...) {
    foundation::LogListenerException(listener->eventType());
    value = nullptr;
  }
  if (value) Send(value);
  return listener;
}
