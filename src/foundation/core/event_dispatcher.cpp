/*
 * Delivers an event to the listeners of one channel while handlers may add, remove or send again.
 * Dispatch hands each live entry to HandleListener. Normal and priority channels run the entry's
 * handler there; an observe channel instead asks the entry for its property's current value and
 * passes that on to one listener or to the value's own channel.
 */
#include "foundation/core/event_dispatcher.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "foundation/core/event_manager.h"

namespace foundation {
void LogSkippedNullEvent(const EventTypeInfo& channel) {
  engine::Log::Warning("[EventManager] no event object for a listener of " + channel.shortName + "; call skipped");
}

void LogListenerException(const EventTypeInfo& channel) {
  engine::Log::Error("Exception in listener: " + channel.shortName);
  try {
    // Rethrows the exception being handled to learn its type; called outside a catch block, this
    // would end the program.
    throw;
  } catch (const std::exception& e) {
    engine::Log::Exception(e.what(), "listener of " + channel.shortName);
  } catch (...) {
    engine::Log::Exception("unknown exception", "listener of " + channel.shortName);
  }
}
}  // namespace foundation

void VEventDispatcher::AddListener(std::shared_ptr<VEventListener> listener) {
  listeners.push_back(std::move(listener));
}

void VEventDispatcher::CallGuarded(VEventListener& listener, VGameEvent* event) {
  try {
    listener.CallDelegate(event);
  } catch (...) {
    foundation::LogListenerException(*eventType);
  }
}

void VEventDispatcher::Dispatch(const std::shared_ptr<VGameEvent>& event) {
  // HandleListener has to contain handler exceptions: one that escaped would skip the decrement
  // below, and the channel would never again erase its marked entries.
  ++dispactchingLevel;
  // Three entries are visited as 2, 1, 0. An index stays usable when a handler's registration
  // makes the vector reallocate; an iterator would not.
  for (size_t i = listeners.size(); i-- > 0;) {
    std::shared_ptr<VEventListener> listener = listeners[i];  // stays alive if removed during its call
    if (!listener->IsDeleted()) HandleListener(event, *listener);
  }
  // A nested delivery on this channel brings the depth from 2 to 1 and leaves the list alone,
  // because the outer walk still relies on its indices. The sweep also takes listeners whose owner
  // is gone.
  if (--dispactchingLevel == 0)
    std::erase_if(listeners, [](const std::shared_ptr<VEventListener>& l) { return l->IsDeleted(); });
}

void VEventDispatcher::RemoveListener(VEventListener& listener) {
  auto it = std::find_if(listeners.begin(), listeners.end(), [&](const auto& l) { return l.get() == &listener; });
  if (it == listeners.end()) return;
  if (dispactchingLevel == 0) listeners.erase(it);
  else listener.MarkDeleted();
}

void VEventDispatcher::RemoveAllListeners() {
  // Marked even when the list is cleared at once, since callers may still hold these listeners.
  for (auto& l : listeners) l->MarkDeleted();
  if (dispactchingLevel == 0) listeners.clear();
}

void VNormalEventDispatcher::HandleListener(const std::shared_ptr<VGameEvent>& event, VEventListener& listener) {
  CallGuarded(listener, event.get());
}

void VPriorityEventDispatcher::AddListener(std::shared_ptr<VEventListener> listener) {
  listeners.push_back(std::move(listener));
  // Dispatch walks from the back, so the highest priority runs first and, among equals, the
  // newest. Priorities added as 5, 0, 5 are stored as 0, 5, 5, and the last 5 added is called
  // first. An entry without a priority counts as 0.
  std::stable_sort(listeners.begin(), listeners.end(), [](const auto& a, const auto& b) {
    auto* pa = dynamic_cast<VEventListener::IWithPriority*>(a.get());
    auto* pb = dynamic_cast<VEventListener::IWithPriority*>(b.get());
    return (pa ? pa->Priority() : 0) < (pb ? pb->Priority() : 0);
  });
}

void VPriorityEventDispatcher::HandleListener(const std::shared_ptr<VGameEvent>& event, VEventListener& listener) {
  CallGuarded(listener, event.get());
}

void VObserveEventDispatcher::HandleListener(const std::shared_ptr<VGameEvent>& event, VEventListener& owner) {
  std::shared_ptr<VGameEvent> value;
  try {
    // The getter is outside code, so its exception is logged and treated as having no value.
    value = owner.GetEvent();
  } catch (...) {
    foundation::LogListenerException(*eventType);
    value = nullptr;
  }
  auto* announcement = static_cast<VGameListenEvent*>(event.get());
  if (announcement->listener) {
    // Only the new listener hears the current value; the value object stays with its owner.
    if (!value) return foundation::LogSkippedNullEvent(announcement->listener->eventType());
    try {
      announcement->listener->CallDelegate(value.get());
    } catch (...) {
      foundation::LogListenerException(announcement->listener->eventType());
    }
  } else if (value) {
    // No particular listener was named, so the value goes out to everyone on its own channel.
    eventManager->Send(value);
  }
}
