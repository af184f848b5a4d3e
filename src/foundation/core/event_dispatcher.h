// One channel of the bus: its listeners, oldest first, and its delivery depth. Delivery walks the
// list from the newest entry to the oldest, over the length it had when delivery began; removals
// during a delivery only mark, and the marked ones leave when the outermost delivery ends.
#pragma once

#include <memory>
#include <vector>

#include "foundation/core/event_listener.h"

class VEventManager;

class VEventDispatcher {
 public:
  explicit VEventDispatcher(const EventTypeInfo& type) : eventType(&type) {}
  virtual ~VEventDispatcher() = default;

  virtual void AddListener(std::shared_ptr<VEventListener> listener);
  virtual void HandleListener(const std::shared_ptr<VGameEvent>& event, VEventListener& listener) = 0;

  void Dispatch(const std::shared_ptr<VGameEvent>& event);
  void RemoveListener(VEventListener& listener);
  void RemoveAllListeners();
  bool IsDelivering() const { return dispactchingLevel > 0; }

  const EventTypeInfo* eventType;
  int dispactchingLevel = 0;
  std::vector<std::shared_ptr<VEventListener>> listeners;

 protected:
  // Runs one handler; an exception is logged as "Exception in listener: {0}" and delivery goes on.
  void CallGuarded(VEventListener& listener, VGameEvent* event);
};

class VNormalEventDispatcher : public VEventDispatcher {
 public:
  using VEventDispatcher::VEventDispatcher;
  void HandleListener(const std::shared_ptr<VGameEvent>& event, VEventListener& listener) override;
};

class VPriorityEventDispatcher : public VEventDispatcher {
 public:
  using VEventDispatcher::VEventDispatcher;
  // Appends, then re-sorts by ascending priority (equal priorities keep their order).
  void AddListener(std::shared_ptr<VEventListener> listener) override;
  void HandleListener(const std::shared_ptr<VGameEvent>& event, VEventListener& listener) override;
};

class VObserveEventDispatcher : public VEventDispatcher {
 public:
  VObserveEventDispatcher(const EventTypeInfo& type, VEventManager& manager)
      : VEventDispatcher(type), eventManager(&manager) {}
  void HandleListener(const std::shared_ptr<VGameEvent>& event, VEventListener& listener) override;
  VEventManager* eventManager;
};
