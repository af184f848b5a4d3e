#include "spelling/screen/event_trigger.h"

void EventTrigger::Run(EventTriggerType type, engine::PointerEventData& data) {
  // A callback may append or clear entries (a tap that ends the level recycles the letters).
  const std::vector<Entry> entries = triggers;
  engine::Ref<EventTrigger> self(this);
  for (const Entry& e : entries) {
    if (!self) return;
    if (e.eventID == type && e.callback) e.callback(data);
  }
}
