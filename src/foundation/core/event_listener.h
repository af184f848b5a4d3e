// One registration of a handler on one channel. Handles are shared pointers: removal is by the very
// listener object that registration returned.
#pragma once

#include <functional>
#include <memory>

#include "foundation/core/game_event.h"

class VEventListener {
 public:
  struct IWithPriority {
    virtual ~IWithPriority() = default;
    virtual int Priority() const = 0;
  };

  virtual ~VEventListener() = default;
  virtual const EventTypeInfo& eventType() const = 0;
  void MarkDeleted() { isDeleted = true; }
  // Also true once the component that registered it is gone, so no handler outlives its owner.
  bool IsDeleted() const { return isDeleted || (hasOwner && owner.expired()); }
  // Ties the listener to a scene object's life token (engine::Object::LifeToken).
  void SetOwner(std::weak_ptr<void> token) {
    owner = std::move(token);
    hasOwner = true;
  }
  bool IsOwnedBy(const std::weak_ptr<void>& token) const {
    return hasOwner && !owner.owner_before(token) && !token.owner_before(owner);
  }
  // Calls the handler; a null event is never passed on (the call is skipped and logged).
  virtual void CallDelegate(VGameEvent* event) {}
  // The current value of a published property, or null.
  virtual std::shared_ptr<VGameEvent> GetEvent() { return nullptr; }

  bool isDeleted = false;
  int Tag = 0;

 private:
  std::weak_ptr<void> owner;
  bool hasOwner = false;
};

namespace foundation {
void LogSkippedNullEvent(const EventTypeInfo& channel);
// Inside a catch block: logs "Exception in listener: {0}" with the channel's short name, then the exception.
void LogListenerException(const EventTypeInfo& channel);
}  // namespace foundation

template <class T>
class VEventListenerForEvent : public VEventListener {
 public:
  explicit VEventListenerForEvent(std::function<void(T&)> handler) : delegate(std::move(handler)) {}
  const EventTypeInfo& eventType() const override { return EventTypeOf<T>(); }
  void CallDelegate(VGameEvent* event) override {
    if (!event) return foundation::LogSkippedNullEvent(eventType());
    delegate(static_cast<T&>(*event));
  }
  std::function<void(T&)> delegate;
};

template <class T>
class VEventListenerWithPriority : public VEventListener, public VEventListener::IWithPriority {
 public:
  VEventListenerWithPriority(std::function<void(T&)> handler, int p) : delegate(std::move(handler)), priority(p) {}
  const EventTypeInfo& eventType() const override { return EventTypeOf<T>(); }
  void CallDelegate(VGameEvent* event) override {
    if (!event) return foundation::LogSkippedNullEvent(eventType());
    delegate(static_cast<T&>(*event));
  }
  int Priority() const override { return priority; }
  std::function<void(T&)> delegate;
  int priority;
};

template <class T>
class VEventListenerObserve : public VEventListener {
 public:
  explicit VEventListenerObserve(std::function<std::shared_ptr<T>()> getter) : delegate(std::move(getter)) {}
  const EventTypeInfo& eventType() const override { return EventTypeOf<VGameListenEventOf<T>>(); }
  std::shared_ptr<VGameEvent> GetEvent() override { return delegate(); }
  std::function<std::shared_ptr<T>()> delegate;
};
