// Tween factories: the shortcuts screens use (move, path, scale, rotate, colour and alpha fades, size,
// fill amount, number count, delayed calls, sequences) and the generic To() they are built on.
// Every tween starts from the value its target has when the tween starts (after its delay).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Object;
class RectTransform;
class Transform;

enum class PathMode { Linear, CatmullRom };

class Tweens {
 public:
  // Generic: from getter() to `end`, calling setter each frame. `target` ties it to an object's life.
  static TweenHandle To(const Object* target, std::function<float()> getter, std::function<void(float)> setter,
                        float end, float duration);
  static TweenHandle To(const Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                        Vector2 end, float duration);
  static TweenHandle To(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                        Vector3 end, float duration);
  static TweenHandle To(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                        Color end, float duration);

  // Movement
  static TweenHandle MoveAnchored(RectTransform& rect, Vector2 end, float duration);
  static TweenHandle MoveAnchoredX(RectTransform& rect, float end, float duration);
  static TweenHandle MoveAnchoredY(RectTransform& rect, float end, float duration);
  static TweenHandle MoveLocal(Transform& transform, Vector3 end, float duration);
  static TweenHandle MoveLocalX(Transform& transform, float end, float duration, bool snapping = false);
  static TweenHandle Move(Transform& transform, Vector3 worldEnd, float duration);
  // Along a world-space path at constant speed, starting from the current position.
  static TweenHandle MovePath(Transform& transform, std::vector<Vector3> path, float duration,
                              PathMode mode = PathMode::Linear);

  // Shape
  static TweenHandle Scale(Transform& transform, Vector3 end, float duration);
  static TweenHandle Scale(Transform& transform, float end, float duration);
  // Shakes the local scale by `punch` and back: `vibrato` swings over the duration, each smaller than
  // the last; `elasticity` (0..1) is how far a swing goes past the start the other way (0: never).
  // It ends on the scale it started from.
  static TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                                float elasticity = 1);
  static TweenHandle RotateLocal(Transform& transform, float degreesZ, float duration);
  static TweenHandle SizeDelta(RectTransform& rect, Vector2 end, float duration);

  // Appearance
  static TweenHandle Color(Graphic& graphic, engine::Color end, float duration);
  static TweenHandle Fade(Graphic& graphic, float alpha, float duration);
  static TweenHandle Fade(CanvasGroup& group, float alpha, float duration);
  static TweenHandle FillAmount(Image& image, float end, float duration);

  // Values and time
  // Counts from `from` to `to`, handing each frame's value to `onValue` (a score counting up).
  static TweenHandle Number(const Object* target, float from, float to, float duration,
                            std::function<void(float)> onValue);
  // Calls `call` after `delay` seconds (game time), unless the target is gone first.
  static TweenHandle DelayedCall(const Object* target, float delay, std::function<void()> call);
  static Sequence CreateSequence(const Object* target = nullptr);

  // By target
  static int Kill(const Object* target, bool complete = false);
  static bool IsTweening(const Object* target);
};

}  // namespace engine
