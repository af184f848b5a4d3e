// Event classes of the bus. Every exact class is its own channel; dispatch goes by the run-time
// class of the object, so an event held through a base class still reaches its own listeners.
//   namespace GameEvents { struct LevelDone : VGameEventBase<LevelDone> { int level = 0; }; }
//   auto e = GameEvents::LevelDone::Create(); e->level = 3; VEventManager::Instance()->Send(e);
// Event objects are pooled, one spare per class: Create after a completed Send may hand back the
// same object with its old fields, so senders set every field they rely on, and a handler never
// keeps the event beyond its call.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "foundation/core/type_name.h"

class VGameEvent;

// Identity of one event class: its channel key, its short name for log lines, and a factory.
struct EventTypeInfo {
  std::string shortName;
  std::function<std::shared_ptr<VGameEvent>()> make;
};

template <class T>
const EventTypeInfo& EventTypeOf() {
  static const EventTypeInfo info{foundation::ShortTypeName<T>(), []() -> std::shared_ptr<VGameEvent> {
                                    if constexpr (std::is_abstract_v<T>) return nullptr;
                                    else return std::make_shared<T>();
                                  }};
  return info;
}

class VGameEvent {
 public:
  virtual ~VGameEvent() = default;
  virtual const EventTypeInfo& EventType() const = 0;
};

class VGameEventWithoutPriority : public VGameEvent {};
class VGameEventWithPriority : public VGameEvent {};

class VEventObjectPool {
 public:
  static VEventObjectPool& Instance();

  // The cached object of that class (the slot is emptied), or a new one.
  std::shared_ptr<VGameEvent> GetNew(const EventTypeInfo& type);
  template <class T> std::shared_ptr<T> GetNew() { return std::static_pointer_cast<T>(GetNew(EventTypeOf<T>())); }
  // Keeps the object when its class's slot is empty; otherwise drops it.
  void Free(const std::shared_ptr<VGameEvent>& event);
  void Clear();

 private:
  struct Slots;
  Slots& slots();
};

// `Base` lets a family of events share fields (a pop-up request base) while each stays its own channel.
template <class T, class Base = VGameEventWithoutPriority>
class VGameEventBase : public Base {
 public:
  static std::shared_ptr<T> Create() { return VEventObjectPool::Instance().GetNew<T>(); }
  const EventTypeInfo& EventType() const final { return EventTypeOf<T>(); }
};

// The same factory, protected: such a class offers its own Create(arguments) that fills every field.
// `Base` lets a family of events share fields (a pop-up request base) while each stays its own channel.
template <class T, class Base = VGameEventWithoutPriority>
class VGameEventBaseNoDefaultCreate : public Base {
 public:
  const EventTypeInfo& EventType() const final { return EventTypeOf<T>(); }

 protected:
  static std::shared_ptr<T> Create() { return VEventObjectPool::Instance().GetNew<T>(); }
};

template <class T>
class VGameEventWithPriorityBase : public VGameEventWithPriority {
 public:
  static std::shared_ptr<T> Create() { return VEventObjectPool::Instance().GetNew<T>(); }
  const EventTypeInfo& EventType() const final { return EventTypeOf<T>(); }
};

template <class T>
class VGameEventWithPriorityBaseNoDefaultCreate : public VGameEventWithPriority {
 public:
  const EventTypeInfo& EventType() const final { return EventTypeOf<T>(); }

 protected:
  static std::shared_ptr<T> Create() { return VEventObjectPool::Instance().GetNew<T>(); }
};

class VEventListener;

// Announcement on a property's channel: a listener of T was added (listener set), or the value of
// property T changed (listener null). The listener pointer is valid during the synchronous call only.
class VGameListenEvent : public VGameEventWithoutPriority {
 public:
  VEventListener* listener = nullptr;
};

template <class T>
class VGameListenEventOf : public VGameListenEvent {
 public:
  static std::shared_ptr<VGameListenEventOf> Create(VEventListener* listener) {
    auto e = VEventObjectPool::Instance().GetNew<VGameListenEventOf>();
    e->listener = listener;
    return e;
  }
  const EventTypeInfo& EventType() const final { return EventTypeOf<VGameListenEventOf>(); }
};
