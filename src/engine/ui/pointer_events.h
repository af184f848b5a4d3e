// Pointer events: what the event system sends to components under the pointer. A component receives
// an event by implementing its handler interface; the event goes to the nearest object, from the
// hit graphic upwards, with an active and enabled component that handles it.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  int button = 0;  // 0: the primary button or the finger
  Vector2 position;       // screen pixels, y up
  Vector2 delta;          // since the last frame
  Vector2 pressPosition;  // where the press began
  bool dragging = false;
  bool eligibleForClick = false;
  Ref<GameObject> pointerEnter;  // the hit object under the pointer
  Ref<GameObject> pointerPress;  // the object that took the press (or will take the click)
  Ref<GameObject> pointerDrag;   // the object that handles dragging for this press
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
