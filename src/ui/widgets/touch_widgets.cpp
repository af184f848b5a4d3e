/*
 * Reads touch 0 each frame and turns it into began, moved, ended and clicked events, and wraps
 * pointer calls in events for the bus. A gesture belongs to the handler whose object was under the
 * pointer when the touch began; the touching flag carries that decision through the later phases.
 */
#include "ui/widgets/touch_widgets.h"

#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "foundation/core/game_event_component.h"

std::map<int, engine::PointerEventData> CustomInputModule::GetPointerData() const {
  std::map<int, engine::PointerEventData> out;
  const engine::PointerEventData& data = engine_.GetService<engine::EventSystem>().PointerData();
  // The map holds a single entry, keyed by the id of the event system's one pointer.
  out[data.pointerId] = data;
  return out;
}

std::optional<engine::PointerEventData> CustomInputModule::GetPointerDataTouch0() const {
  const engine::Input& input = engine_.GetService<engine::Input>();
  if (input.TouchCount() < 1) return std::nullopt;
  std::map<int, engine::PointerEventData> all = GetPointerData();
  auto it = all.find(input.GetTouch(0).fingerId);
  // Touch 0 may have a finger id other than that pointer's id; then there is no data to give.
  if (it == all.end()) return std::nullopt;
  return it->second;
}

void SingleTouchHandler::OnUpdate() {
  const engine::Input& input = engine::Input::Get();
  if (input.TouchCount() < 1) return;
  engine::Touch touch = input.GetTouch(0);
  switch (touch.phase) {
    case engine::TouchPhase::Began: {
      std::optional<engine::PointerEventData> data = CustomInputModule::Current().GetPointerDataTouch0();
      // The pointer must have entered this very object. A touch that begins on a child or
      // elsewhere is ignored, and its later phases raise nothing while touching is false.
      if (!data || data->pointerEnter.Get() != &gameObject()) return;
      touching = true;
      beginPos = touch.position;
      OnTouchBegan.Raise(touch.position);
      break;
    }
    case engine::TouchPhase::Moved:
      if (touching) OnTouchMoved.Raise(touch.position, beginPos);
      break;
    case engine::TouchPhase::Stationary: break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      if (touching) {
        // The end is raised before the click, so subscribers see the gesture close first. A
        // cancelled touch takes the same path as a lifted one.
        OnTouchEnded.Raise(touch.position, beginPos);
        // Compares squared lengths: an offset of (10, 9) gives 181 and is a click, while (10, 10)
        // gives 200 and is not. The limit is about 14 units.
        if (OnClicked.HasSubscribers() && (beginPos - touch.position).SqrLength() < 200.f)
          OnClicked.Raise(touch.position);
      }
      touching = false;
      break;
  }
}

namespace GameEvents {

std::shared_ptr<PointerInputEvent> PointerInputEvent::Create(EventType type, const engine::PointerEventData& data,
                                                             engine::GameObject* trigger) {
  std::shared_ptr<PointerInputEvent> e = Create();
  e->eventType = type;
  // The event stores its own copy of the pointer data, so later changes to the caller's object do
  // not reach it.
  e->data = data;
  e->trigger = trigger;
  return e;
}

}  // namespace GameEvents

void VViewEventHandler::Relay(GameEvents::PointerInputEvent::EventType type, engine::PointerEventData& data) {
  // Without an endpoint the call is dropped and no event is created.
  if (VGameEventComponent* endpoint = GetEventComp())
    endpoint->Send(GameEvents::PointerInputEvent::Create(type, data, &gameObject()));
}

using PointerEventType = GameEvents::PointerInputEvent::EventType;
void VViewEventHandler::OnPointerDown(engine::PointerEventData& data) { Relay(PointerEventType::PointerDown, data); }
void VViewEventHandler::OnPointerUp(engine::PointerEventData& data) { Relay(PointerEventType::PointerUp, data); }
void VViewEventHandler::OnPointerClick(engine::PointerEventData& data) { Relay(PointerEventType::PointerClick, data); }
void VViewEventHandler::OnDrag(engine::PointerEventData& data) { Relay(PointerEventType::Drag, data); }
void VViewEventHandler::OnBeginDrag(engine::PointerEventData& data) { Relay(PointerEventType::BeginDrag, data); }
