// EventSystem: turns touch 0 into pointer events on the UI. It raycasts the draw list in reverse (the
// topmost graphic first) over canvases whose raycaster is on, then sends down, up, click, enter, exit,
// begin drag, drag and end drag to the handlers above the hit graphic.
// A press that starts a drag on a different object than the one pressed gives up its click, which is
// how a button inside a scroll view lets the view scroll.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;
class Input;

struct RaycastHit {
  Graphic* graphic = nullptr;
  GameObject* object = nullptr;
  Vector2 worldPoint;
};

class EventSystem final : public EngineService {
 public:
  explicit EventSystem(Engine& engine) : engine_(engine) {}
  static EventSystem& Get() { return Engine::Current().GetService<EventSystem>(); }

  // Raycasting: every graphic under the point, topmost first.
  std::vector<RaycastHit> RaycastAll(Vector2 screen);
  // True while touch 0 is over a graphic that takes raycasts.
  bool IsPointerOverGameObject() const { return static_cast<bool>(data_.pointerEnter); }

  // The state of touch 0 (the input module's pointer data).
  const PointerEventData& PointerData() const { return data_; }
  // Movement in screen pixels before a press becomes a drag.
  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
  // Off: no pointer events at all (touches are still readable from Input).
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }

  // The input phase calls this once per frame after Input has applied the frame's events.
  void Process(const Input& input);

 private:
  void Press(Vector2 position);
  void Move(Vector2 position, Vector2 delta);
  void Release(Vector2 position, bool canceled);
  void UpdateHover(GameObject* hit);
  GameObject* TopHit(Vector2 position);

  Engine& engine_;
  PointerEventData data_;
  bool pressed_ = false;
  bool enabled_ = true;
  float dragThreshold_ = 10;
};

// Finds the nearest object from `start` upwards with an active, enabled component implementing H.
template <class H>
GameObject* FindEventHandler(GameObject* start);
// Calls `call` on each active, enabled component implementing H on the handler object; false if none.
template <class H>
bool ExecuteEvent(GameObject* target, const std::function<void(H&)>& call);

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {

template <class H>
GameObject* FindEventHandler(GameObject* start) {
  for (GameObject* o = start; o; o = o->Parent())
    for (int i = 0; i < o->ComponentCount(); ++i) {
      Component* c = o->ComponentAt(i);
      if (dynamic_cast<H*>(c) && c->IsActiveAndEnabled()) return o;
    }
  return nullptr;
}

template <class H>
bool ExecuteEvent(GameObject* target, const std::function<void(H&)>& call) {
  if (!target) return false;
  std::vector<Ref<Component>> handlers;
  for (int i = 0; i < target->ComponentCount(); ++i)
    if (dynamic_cast<H*>(target->ComponentAt(i))) handlers.emplace_back(target->ComponentAt(i));
  bool any = false;
  for (const Ref<Component>& h : handlers) {
    Component* c = h.Get();
    if (!c || !c->IsActiveAndEnabled() || c->IsDestroying()) continue;
    any = true;
    call(*dynamic_cast<H*>(c));
  }
  return any;
}

}  // namespace engine
