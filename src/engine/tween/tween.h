// Tweens: values animated over game time (or real time), with easing, delays, loops, callbacks and
// sequences. A tween is tied to its target's lifetime and ends silently when the target is destroyed.
// Tweens advance in the frame's late phase, after update and routines, starting the frame after they
// were made; completion callbacks fire in the frame whose game time reaches the end, headless or not.
// The handle is weak: once a tween is killed or completed its handle answers inactive and ignores calls.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/ease.h"

namespace engine {

class Object;

enum class LoopType { Restart, Yoyo };

// The state a handle points at; owned by the tween manager or by the sequence holding it.
struct TweenState {
  // Timing
  double duration = 0;  // one loop
  double delay = 0;
  int loops = 1;        // -1: for ever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaledTime = false;
  bool autoKill = true;
  bool relative = false;

  // Target
  std::weak_ptr<void> targetLife;
  bool hasTarget = false;
  const Object* target = nullptr;

  // Progress
  double elapsed = 0;  // since the tween began, delay included
  bool started = false;
  bool playing = true;
  bool complete = false;
  bool killed = false;
  int64_t createdFrame = 0;
  int lastLoop = 0;
  bool inSequence = false;

  // What it animates: `setup` once when it starts, `apply` with the eased progress 0..1.
  std::function<void()> setup;
  std::function<void(float)> apply;

  // Sequences: tweens and callbacks placed on one timeline.
  struct Item {
    double start = 0;
    std::shared_ptr<TweenState> tween;
    std::function<void()> callback;
    bool fired = false;
  };
  bool isSequence = false;
  std::vector<Item> items;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  bool Infinite() const { return loops < 0; }
  double Total() const { return Infinite() ? 1e300 : duration * loops; }
  bool TargetAlive() const { return !hasTarget || !targetLife.expired(); }
  // Moves to `position` on its own timeline (after the delay), applying values and firing callbacks.
  void Goto(double position);
  void Kill(bool complete);
  // A sequence's items back to their start values, their callbacks armed again.
  void RewindItems();

 private:
  void ApplySequence(double time, bool newLoop);
};

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenState> state) : state_(state) {}

  // State
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  float Duration() const;       // one loop
  float Elapsed() const;        // delay included

  // Settings (chainable; ignored once the tween has ended)
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // True: on real time, unaffected by the time scale.
  TweenHandle& SetUnscaledTime(bool on);
  // The end value is an offset from the value at the start.
  TweenHandle& SetRelative(bool on = true);
  // False: the tween stays (paused at its end) after completing, so it can be restarted.
  TweenHandle& SetAutoKill(bool on);

  // Callbacks
  TweenHandle& OnStart(std::function<void()> f);
  TweenHandle& OnUpdate(std::function<void()> f);
  TweenHandle& OnStepComplete(std::function<void()> f);
  TweenHandle& OnComplete(std::function<void()> f);
  TweenHandle& OnKill(std::function<void()> f);

  // Control
  void Pause();
  void Play();
  // Back to the start (values included) and playing, delay again.
  void Restart();
  // Jumps to the end, applying the end values and the completion callback, then kills.
  void Complete();
  // Ends now; with `complete` the end values and the completion callback first.
  void Kill(bool complete = false);

  const std::shared_ptr<TweenState> State() const { return state_.lock(); }

 protected:
  template <class F>
  TweenHandle& Edit(F&& edit) {
    if (auto s = state_.lock(); s && !s->killed) edit(*s);
    return *this;
  }

  std::weak_ptr<TweenState> state_;
};

// A timeline of tweens and callbacks, itself a tween (loops, callbacks, kill).
class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<TweenState> state) : TweenHandle(std::move(state)) {}

  // After everything so far.
  Sequence& Append(const TweenHandle& tween);
  // At the same time as the last appended tween.
  Sequence& Join(const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> f);
  Sequence& Insert(float at, const TweenHandle& tween);
  Sequence& InsertCallback(float at, std::function<void()> f);

 private:
  void Place(double at, const TweenHandle& tween);
  double lastStart_ = 0;
};

}  // namespace engine
