// Touch widgets: the single-touch gesture reader of the crossword screen, the input module it asks
// for pointer data, and the relays that turn the event system's pointer calls into events.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_events.h"
#include "foundation/core/component_base.h"
#include "foundation/core/game_event.h"
#include "ui/widgets/multicast.h"

// The pointer-and-touch input module with its pointer data by pointer id. There is one pointer (touch
// 0, the mouse or one finger), kept by the engine's event system; this module is its view per engine.
class CustomInputModule final : public engine::EngineService {
 public:
  explicit CustomInputModule(engine::Engine& engine) : engine_(engine) {}
  static CustomInputModule& Current() { return engine::Engine::Current().GetService<CustomInputModule>(); }

  std::map<int, engine::PointerEventData> GetPointerData() const;
  // The data stored under touch 0's finger id, when a touch exists; else none.
  std::optional<engine::PointerEventData> GetPointerDataTouch0() const;

 private:
  engine::Engine& engine_;
};

class SingleTouchHandler : public engine::Component {
 public:
  widgets::Multicast<engine::Vector2> OnTouchBegan;
  widgets::Multicast<engine::Vector2, engine::Vector2> OnTouchMoved;  // position, begin position
  widgets::Multicast<engine::Vector2, engine::Vector2> OnTouchEnded;  // position, begin position
  widgets::Multicast<engine::Vector2> OnClicked;

  bool touching = false;
  engine::Vector2 beginPos{};

  void OnUpdate() override;
};

class UIDragHandler : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IPointerClickHandler {
 public:
  widgets::Multicast<engine::PointerEventData&> OnDragBegan;
  widgets::Multicast<engine::PointerEventData&> OnDragMoved;
  widgets::Multicast<engine::PointerEventData&> OnDragEnded;
  widgets::Multicast<engine::PointerEventData&> OnClicked;

  void OnBeginDrag(engine::PointerEventData& data) override { OnDragBegan.Raise(data); }
  void OnDrag(engine::PointerEventData& data) override { OnDragMoved.Raise(data); }
  void OnEndDrag(engine::PointerEventData& data) override { OnDragEnded.Raise(data); }
  void OnPointerClick(engine::PointerEventData& data) override {
    if (!data.dragging) OnClicked.Raise(data);
  }
};

class OnBeginDragHandler : public engine::Component, public engine::IBeginDragHandler {
 public:
  std::function<void(engine::PointerEventData&)> onBeginDragAction;
  void OnBeginDrag(engine::PointerEventData& data) override {
    if (onBeginDragAction) onBeginDragAction(data);
  }
};

namespace GameEvents {

class PointerInputEvent : public VGameEventBase<PointerInputEvent> {
 public:
  enum class EventType { PointerDown = 0, PointerUp = 1, PointerClick = 2, BeginDrag = 3, Drag = 4 };
  using VGameEventBase::Create;
  static std::shared_ptr<PointerInputEvent> Create(EventType type, const engine::PointerEventData& data,
                                                   engine::GameObject* trigger);

  EventType eventType = EventType::PointerDown;
  engine::Ref<engine::GameObject> trigger;
  engine::PointerEventData data;
};

}  // namespace GameEvents

// Sends every pointer call on its object to the bus as a PointerInputEvent through its own endpoint.
class VViewEventHandler : public VComponentBase,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerClickHandler,
                          public engine::IDragHandler,
                          public engine::IBeginDragHandler {
 public:
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;

 private:
  void Relay(GameEvents::PointerInputEvent::EventType type, engine::PointerEventData& data);
};
