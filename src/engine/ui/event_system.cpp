/*
 * Turns the first touch, or mouse movement while there are no touches, into pointer events on UI
 * objects. Process picks a step by touch phase: Press records the targets for the press and the
 * drag, Move decides when a drag starts, and Release finishes both and may send a click. These
 * steps share data_; the drag target chosen by Press stays until Release, so sliding over another
 * object does not hand the drag to it. Hit tests read the UI frame's draw list.
 */
#include "engine/ui/event_system.h"

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_frame.h"

namespace engine {

std::vector<RaycastHit> EventSystem::RaycastAll(Vector2 screen) {
  std::vector<RaycastHit> hits;
  const std::vector<UiDrawItem>& items = engine_.GetService<UiFrame>().DrawList();
  // Walks the list backwards so that the item drawn last is hit first; TopHit relies on this when
  // it takes the front entry.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->receivesRaycasts || !it->graphic->RaycastTarget()) continue;
    // Converted per item because canvases may use different cameras. The clip and shape tests need
    // world units, while the raycast filters take the screen point.
    Vector2 world = it->canvas->View().ScreenToWorld(screen);
    if (it->clip && !it->clip->Contains(world)) continue;
    if (!it->graphic->ContainsWorldPoint(world)) continue;
    if (!it->graphic->PassesRaycastFilters(screen)) continue;
    hits.push_back({it->graphic, &it->graphic->gameObject(), world});
  }
  return hits;
}

GameObject* EventSystem::TopHit(Vector2 position) {
  std::vector<RaycastHit> hits = RaycastAll(position);
  return hits.empty() ? nullptr : hits.front().object;
}

void EventSystem::Process(const Input& input) {
  if (!enabled_) return;
  if (input.TouchCount() == 0) {
    // Hover is tested again only when the mouse position changes.
    if (input.MousePosition() != data_.position) {
      data_.delta = input.MousePosition() - data_.position;
      data_.position = input.MousePosition();
      UpdateHover(TopHit(data_.position));
    }
    return;
  }
  Touch t = input.GetTouch(0);
  switch (t.phase) {
    case TouchPhase::Began: Press(t.position); break;
    case TouchPhase::Moved: Move(t.position, t.deltaPosition); break;
    case TouchPhase::Stationary: data_.delta = {}; break;
    case TouchPhase::Ended: Release(t.position, false); break;
    case TouchPhase::Canceled: Release(t.position, true); break;
  }
}

void EventSystem::UpdateHover(GameObject* hit) {
  GameObject* before = data_.pointerEnter.Get();
  if (before == hit) return;
  data_.pointerEnter = hit;
  GameObject* oldExit = FindEventHandler<IPointerExitHandler>(before);
  // Handlers are compared, not hit objects, so moving between two objects that resolve to the same
  // handler sends it neither exit nor enter.
  if (oldExit && oldExit != FindEventHandler<IPointerExitHandler>(hit))
    ExecuteEvent<IPointerExitHandler>(oldExit, [this](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  GameObject* newEnter = FindEventHandler<IPointerEnterHandler>(hit);
  if (newEnter && newEnter != FindEventHandler<IPointerEnterHandler>(before))
    ExecuteEvent<IPointerEnterHandler>(newEnter, [this](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::Press(Vector2 position) {
  data_.delta = position - data_.position;
  data_.position = data_.pressPosition = position;
  data_.dragging = false;
  data_.eligibleForClick = true;
  pressed_ = true;
  GameObject* hit = TopHit(position);
  UpdateHover(hit);
  GameObject* press = FindEventHandler<IPointerDownHandler>(hit);
  GameObject* click = FindEventHandler<IPointerClickHandler>(hit);
  // The click goes to the press handler only if it also handles clicks there; else to the click handler.
  data_.pointerPress = press ? press : click;
  data_.pointerDrag = FindEventHandler<IDragHandler>(hit);
  if (press) ExecuteEvent<IPointerDownHandler>(press, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(Vector2 position, Vector2 delta) {
  data_.position = position;
  data_.delta = delta;
  UpdateHover(TopHit(position));
  GameObject* drag = data_.pointerDrag.Get();
  if (!pressed_ || !drag) return;
  // Distance is measured from the press position, so many small moves add up to a drag.
  if (!data_.dragging && Vector2::Distance(position, data_.pressPosition) >= dragThreshold_) {
    data_.dragging = true;
    // When another object owns the drag, as with a button inside a scrolling list, the pressed one
    // gets its pointer up now and loses the click. An object that handles both keeps its click.
    if (GameObject* press = data_.pointerPress.Get(); press && press != drag) {
      ExecuteEvent<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
      data_.eligibleForClick = false;
      data_.pointerPress.Reset();
    }
    ExecuteEvent<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
  }
  // Read again because the begin-drag handler may have removed the target. The first OnDrag
  // follows OnBeginDrag within the same move.
  if (data_.dragging && (drag = data_.pointerDrag.Get()))
    ExecuteEvent<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Vector2 position, bool canceled) {
  // A touch that began while event processing was disabled has no press to finish.
  if (!pressed_) return;
  data_.delta = position - data_.position;
  data_.position = position;
  pressed_ = false;
  GameObject* hit = TopHit(position);
  if (GameObject* press = data_.pointerPress.Get())
    ExecuteEvent<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  GameObject* clickHere = FindEventHandler<IPointerClickHandler>(hit);
  if (!canceled && data_.eligibleForClick && clickHere && clickHere == data_.pointerPress.Get())
    ExecuteEvent<IPointerClickHandler>(clickHere, [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  if (data_.dragging)
    if (GameObject* drag = data_.pointerDrag.Get())
      ExecuteEvent<IEndDragHandler>(drag, [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
  // Cleared only after the handlers have run, so the click and end-drag handlers can still see
  // whether this was a drag.
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerPress.Reset();
  data_.pointerDrag.Reset();
  // A canceled touch leaves nothing hovered.
  UpdateHover(canceled ? nullptr : hit);
}

}  // namespace engine
