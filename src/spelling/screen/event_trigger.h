// EventTrigger: a list of pointer-event entries on one object; each entry calls its callback when its
// event type reaches the object. Entries are appended after the existing ones and run in order.
// Pooled objects clear their entries when they come out of the pool.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

enum class EventTriggerType { PointerDown = 2, PointerUp = 3, PointerClick = 4, Drag = 5 };

class EventTrigger : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IDragHandler {
 public:
  using Callback = std::function<void(engine::PointerEventData&)>;
  struct Entry {
    EventTriggerType eventID;
    Callback callback;
  };

  void Append(EventTriggerType type, Callback callback) { triggers.push_back({type, std::move(callback)}); }
  void Clear() { triggers.clear(); }
  int Count() const { return static_cast<int>(triggers.size()); }

  void OnPointerDown(engine::PointerEventData& data) override { Run(EventTriggerType::PointerDown, data); }
  void OnPointerUp(engine::PointerEventData& data) override { Run(EventTriggerType::PointerUp, data); }
  void OnPointerClick(engine::PointerEventData& data) override { Run(EventTriggerType::PointerClick, data); }
  void OnDrag(engine::PointerEventData& data) override { Run(EventTriggerType::Drag, data); }

 private:
  void Run(EventTriggerType type, engine::PointerEventData& data);
  std::vector<Entry> triggers;
};
