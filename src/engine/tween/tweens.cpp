/*
 * Builds ready-made tweens for transforms, UI elements and plain values. Most helpers only supply
 * a getter and a setter to To, which ends in ValueTween; paths, punches, delayed calls and
 * sequences fill in the state directly. In either case the manager holds the state and the caller
 * gets a weak handle. Whatever depends on the target's current value is read in `setup`, when the
 * tween first moves, so a tween made early or with a delay begins from where the target is by
 * then.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Not clamped, so curves that overshoot can pass the end: from 0 to 10, progress 1.1 gives 11.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

float Plus(float a, float b) { return a + b; }
Vector2 Plus(Vector2 a, Vector2 b) { return a + b; }
Vector3 Plus(Vector3 a, Vector3 b) { return a + b; }
Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// Both closures share one Values block: setup fills in the start, and apply blends from it. With a
// start of 10 and a relative end of 5, setup turns the end into 15, and progress 0.5 then sets
// 12.5.
template <class T>
TweenHandle ValueTween(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                       float duration) {
  std::shared_ptr<TweenState> state = TweenManager::Get().Create(target, duration);
  struct Values {
    T start{}, end{};
  };
  auto values = std::make_shared<Values>();
  values->end = end;
  // A raw pointer on purpose: a shared_ptr captured by a closure the state itself owns would form
  // a cycle, and the state would never be freed.
  TweenState* raw = state.get();  // the state owns these closures
  state->setup = [values, getter, raw] {
    values->start = getter();
    if (raw->relative) values->end = Plus(values->start, values->end);
  };
  state->apply = [values, setter](float t) { setter(Lerp(values->start, values->end, t)); };
  return TweenHandle(state);
}

// Point at `t` of a path through `points` at constant speed (by arc length).
class PathSampler {
 public:
  PathSampler(std::vector<Vector3> points, PathMode mode) {
    // Two points make a straight line, so smoothing starts at three.
    if (mode == PathMode::CatmullRom && points.size() > 2) points = Smooth(points);
    points_ = std::move(points);
    // lengths_[i] is the distance along the path from the first point to point i, so both vectors
    // have the same size and lengths_ never decreases.
    lengths_.push_back(0);
    for (size_t i = 1; i < points_.size(); ++i)
      lengths_.push_back(lengths_.back() + Vector3::Distance(points_[i - 1], points_[i]));
  }
  // Finds the segment holding the wanted distance, then blends inside it. For points at 0, 3 and 7
  // on a line, t = 0.5 asks for 3.5: the loop stops at i = 2, u is 0.5 / 4 = 0.125, and the result
  // is 3.5.
  Vector3 At(float t) const {
    // Needs at least one point. A single point or a path of no length has no segment to measure,
    // so the last point is the answer.
    if (points_.size() == 1 || lengths_.back() <= 0) return points_.back();
    float d = t * lengths_.back();
    size_t i = 1;
    while (i + 1 < points_.size() && lengths_[i] < d) ++i;
    float segment = lengths_[i] - lengths_[i - 1];
    float u = segment > 0 ? (d - lengths_[i - 1]) / segment : 1;
    // The clamp holds the object at the path's ends when an ease overshoots.
    return Vector3::Lerp(points_[i - 1], points_[i], std::clamp(u, 0.f, 1.f));
  }

 private:
  static std::vector<Vector3> Smooth(const std::vector<Vector3>& p) {
    std::vector<Vector3> out;
    const int steps = 10;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      // The curve runs from p1 to p2, with the neighbours p0 and p3 shaping it. At either end of
      // the path the missing neighbour is replaced by the end point itself.
      Vector3 p0 = p[i == 0 ? 0 : i - 1], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, p.size() - 1)];
      // Step 0 lands exactly on p1, and p2 is left to the next segment, so no point appears twice.
      // The last point is added after the loops: 3 points give 2 * 10 + 1 = 21.
      for (int s = 0; s < steps; ++s) {
        float t = static_cast<float>(s) / steps, t2 = t * t, t3 = t2 * t;
        out.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                       (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                      0.5f);
      }
    }
    out.push_back(p.back());
    return out;
  }
  std::vector<Vector3> points_;
  std::vector<float> lengths_;
};

}  // namespace

TweenHandle Tweens::To(const Object* target, std::function<float()> getter, std::function<void(float)> setter,
                       float end, float duration) {
  return ValueTween<float>(target, std::move(getter), std::move(setter), end, duration);
}
TweenHandle Tweens::To(const Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                       Vector2 end, float duration) {
  return ValueTween<Vector2>(target, std::move(getter), std::move(setter), end, duration);
}
TweenHandle Tweens::To(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       Vector3 end, float duration) {
  return ValueTween<Vector3>(target, std::move(getter), std::move(setter), end, duration);
}
TweenHandle Tweens::To(const Object* target, std::function<engine::Color()> getter,
                       std::function<void(engine::Color)> setter, engine::Color end, float duration) {
  return ValueTween<engine::Color>(target, std::move(getter), std::move(setter), end, duration);
}

// The target pointers below stay valid inside the closures: a tween whose target is gone never runs them.
TweenHandle Tweens::MoveAnchored(RectTransform& rect, Vector2 end, float duration) {
  RectTransform* r = &rect;
  return To(r, [r] { return r->AnchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, end, duration);
}

TweenHandle Tweens::MoveAnchoredX(RectTransform& rect, float end, float duration) {
  RectTransform* r = &rect;
  // The setter reads the other coordinate afresh each time, so an X tween and a Y tween can run on
  // the same rect together.
  return To(
      r, [r] { return r->AnchoredPosition().x; },
      [r](float x) { r->SetAnchoredPosition({x, r->AnchoredPosition().y}); }, end, duration);
}

TweenHandle Tweens::MoveAnchoredY(RectTransform& rect, float end, float duration) {
  RectTransform* r = &rect;
  return To(
      r, [r] { return r->AnchoredPosition().y; },
      [r](float y) { r->SetAnchoredPosition({r->AnchoredPosition().x, y}); }, end, duration);
}

TweenHandle Tweens::MoveLocal(Transform& transform, Vector3 end, float duration) {
  Transform* t = &transform;
  return To(t, [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration);
}

TweenHandle Tweens::MoveLocalX(Transform& transform, float end, float duration, bool snapping) {
  Transform* t = &transform;
  return To(
      t, [t] { return t->LocalPosition().x; },
      [t, snapping](float x) {
        Vector3 p = t->LocalPosition();
        // Only the written value is rounded, while the tween itself goes on from unrounded values:
        // 3.4 is shown as 3 and 3.6 as 4.
        p.x = snapping ? std::round(x) : x;
        t->SetLocalPosition(p);
      },
      end, duration);
}

TweenHandle Tweens::Move(Transform& transform, Vector3 worldEnd, float duration) {
  Transform* t = &transform;
  return To(t, [t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, worldEnd, duration);
}

TweenHandle Tweens::MovePath(Transform& transform, std::vector<Vector3> path, float duration, PathMode mode) {
  Transform* t = &transform;
  std::shared_ptr<TweenState> state = TweenManager::Get().Create(t, duration);
  // An empty slot shared by both closures. The sampler can be built only in setup, because the
  // path begins at the position the object has then.
  auto sampler = std::make_shared<std::unique_ptr<PathSampler>>();
  state->setup = [t, sampler, path = std::move(path), mode]() mutable {
    // Setup may change and give away its own copy of the path because it runs once. A restart does
    // not call it again and replays the same path from the same first point.
    path.insert(path.begin(), t->Position());
    *sampler = std::make_unique<PathSampler>(std::move(path), mode);
  };
  state->apply = [t, sampler](float u) {
    if (*sampler) t->SetPosition((*sampler)->At(u));
  };
  return TweenHandle(state);
}

TweenHandle Tweens::Scale(Transform& transform, Vector3 end, float duration) {
  Transform* t = &transform;
  return To(t, [t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}

TweenHandle Tweens::Scale(Transform& transform, float end, float duration) {
  return Scale(transform, Vector3{end, end, end}, duration);
}

// Swings the scale around its start value in `vibrato` half waves that shrink to nothing. With
// vibrato 4 and elasticity 0.5, p = 0.125 adds 0.875 of the punch, and p = 0.375 takes away 1 *
// 0.5 * 0.625 = 0.3125 of it.
TweenHandle Tweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = &transform;
  std::shared_ptr<TweenState> state = TweenManager::Get().Create(t, duration);
  auto start = std::make_shared<Vector3>();
  const float swings = static_cast<float>(std::max(vibrato, 1));
  const float back = std::clamp(elasticity, 0.f, 1.f);
  // Replaces the default ease, so that the swings are evenly spaced in time.
  state->ease = Ease::Linear;
  state->setup = [start, t] { *start = t->LocalScale(); };
  state->apply = [start, t, punch, swings, back](float p) {
    float wave = std::sin(p * swings * 3.14159265f);
    // Elasticity scales only the swings to the opposite side; at 0 the scale never goes there.
    if (wave < 0) wave *= back;
    // The factor 1 - p is zero at the end, which brings back the starting scale.
    t->SetLocalScale(*start + punch * (wave * (1 - p)));
  };
  return TweenHandle(state);
}

TweenHandle Tweens::RotateLocal(Transform& transform, float degreesZ, float duration) {
  Transform* t = &transform;
  // The angle is blended as a plain number, not by the shortest turn: from 350 to 10 it goes back
  // through 340 degrees.
  return To(t, [t] { return t->LocalRotation(); }, [t](float z) { t->SetLocalRotation(z); }, degreesZ, duration);
}

TweenHandle Tweens::SizeDelta(RectTransform& rect, Vector2 end, float duration) {
  RectTransform* r = &rect;
  return To(r, [r] { return r->SizeDelta(); }, [r](Vector2 v) { r->SetSizeDelta(v); }, end, duration);
}

TweenHandle Tweens::Color(Graphic& graphic, engine::Color end, float duration) {
  Graphic* g = &graphic;
  return To(g, [g] { return g->GetColor(); }, [g](engine::Color c) { g->SetColor(c); }, end, duration);
}

TweenHandle Tweens::Fade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return To(g, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

TweenHandle Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* g = &group;
  return To(g, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

TweenHandle Tweens::FillAmount(Image& image, float end, float duration) {
  Image* i = &image;
  return To(i, [i] { return i->FillAmount(); }, [i](float f) { i->SetFillAmount(f); }, end, duration);
}

TweenHandle Tweens::Number(const Object* target, float from, float to, float duration,
                           std::function<void(float)> onValue) {
  // The getter returns a constant, so no object needs to hold the value. If the tween is made
  // relative, `to` is added to `from`.
  return To(target, [from] { return from; }, std::move(onValue), to, duration);
}

TweenHandle Tweens::DelayedCall(const Object* target, float delay, std::function<void()> call) {
  // A tween of no duration completes on its first move, which comes once the delay is over and not
  // before the frame after this one. If the target dies first, `call` is never made.
  std::shared_ptr<TweenState> state = TweenManager::Get().Create(target, 0);
  state->delay = std::max(0.f, delay);
  // The call sits in the completion slot, so OnComplete on the returned handle would replace it.
  state->onComplete = std::move(call);
  return TweenHandle(state);
}

Sequence Tweens::CreateSequence(const Object* target) {
  // Starts with no duration; placing items and intervals makes it grow. If `target` dies, the
  // whole sequence ends, whatever its items animate.
  std::shared_ptr<TweenState> state = TweenManager::Get().Create(target, 0);
  state->isSequence = true;
  state->ease = Ease::Linear;
  return Sequence(state);
}

int Tweens::Kill(const Object* target, bool complete) { return TweenManager::Get().Kill(target, complete); }

bool Tweens::IsTweening(const Object* target) { return TweenManager::Get().IsTweening(target); }

}  // namespace engine
