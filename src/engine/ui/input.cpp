/*
 * Queues raw pointer and key events and turns them into per-frame state. RunFrame, hooked to the
 * input phase, clears the one-frame flags, applies all keys and at most one pointer event, then
 * passes the result to the event system. That order lets handlers see the state of the current
 * frame.
 */
#include "engine/ui/input.h"

#include "engine/ui/event_system.h"

namespace engine {

Input::Input(Engine& engine) : engine_(engine) {
  // The hook captures this, so the destructor has to remove it.
  hookId_ = engine_.AddFrameHook(FramePhase::Input, [this] { RunFrame(); });
}

Input::~Input() { engine_.RemoveFrameHook(hookId_); }

void Input::QueuePointerDown(Vector2 screen) { pointerQueue_.push_back({PointerEvent::Down, screen}); }

void Input::QueuePointerMove(Vector2 screen) {
  // Only a move at the very end of the queue is overwritten, so presses and releases keep their
  // place among the moves.
  if (!pointerQueue_.empty() && pointerQueue_.back().kind == PointerEvent::Move) pointerQueue_.back().position = screen;
  else pointerQueue_.push_back({PointerEvent::Move, screen});
}

void Input::QueuePointerUp(Vector2 screen) { pointerQueue_.push_back({PointerEvent::Up, screen}); }

void Input::QueuePointerCancel() { pointerQueue_.push_back({PointerEvent::Cancel, pointer_}); }

void Input::QueueKey(KeyCode key, bool down) { keyQueue_.emplace_back(key, down); }

void Input::Tap(Vector2 screen) {
  QueuePointerDown(screen);
  QueuePointerUp(screen);
}

void Input::Drag(const std::vector<Vector2>& path) {
  if (path.empty()) return;
  QueuePointerDown(path.front());
  // Kept apart (not merged) so each point is a frame of its own.
  for (size_t i = 1; i < path.size(); ++i) pointerQueue_.push_back({PointerEvent::Move, path[i]});
  QueuePointerUp(path.back());
}

void Input::PressKey(KeyCode key) {
  QueueKey(key, true);
  QueueKey(key, false);
}

void Input::RunFrame() {
  pressedThisFrame_ = releasedThisFrame_ = false;
  for (KeyState& k : keys_) k.down = k.up = false;
  // Clicks counted since the last frame are shown for this frame only.
  secondaryClicks_ = secondaryQueued_;
  secondaryQueued_ = 0;
  while (!keyQueue_.empty()) {
    auto [key, down] = keyQueue_.front();
    keyQueue_.pop_front();
    KeyState& k = keys_[Index(key)];
    // A repeated down for a held key is no new press. PressKey queues both changes, so one frame
    // reports down and up while held ends false.
    if (down && !k.held) k.down = true;
    if (!down && k.held) k.up = true;
    k.held = down;
  }

  // A touch that ended last frame is gone; one that did not move since is stationary.
  if (touching_ && (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Canceled)) touching_ = false;
  // Later events wait for later frames, so a quick press and release cannot collapse into one.
  if (!pointerQueue_.empty()) {
    PointerEvent e = pointerQueue_.front();
    pointerQueue_.pop_front();
    ApplyPointer(e);
  } else if (touching_) {
    touch_.phase = TouchPhase::Stationary;
    touch_.deltaPosition = {};
  }
  EventSystem::Get().Process(*this);
}

void Input::ApplyPointer(const PointerEvent& e) {
  // The pointer follows moves even when nothing is touching.
  pointer_ = e.position;
  switch (e.kind) {
    case PointerEvent::Down:
      pressed_ = pressedThisFrame_ = true;
      touching_ = true;
      touch_ = {0, e.position, {}, TouchPhase::Began};
      break;
    case PointerEvent::Move:
      if (touching_) {
        touch_.deltaPosition = e.position - touch_.position;
        touch_.position = e.position;
        touch_.phase = TouchPhase::Moved;
      }
      break;
    case PointerEvent::Up:
    case PointerEvent::Cancel:
      // A release or cancel without a touch changes only the pointer position.
      if (!touching_) break;
      pressed_ = false;
      releasedThisFrame_ = true;
      touch_.deltaPosition = e.position - touch_.position;
      touch_.position = e.position;
      touch_.phase = e.kind == PointerEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      break;
  }
}

}  // namespace engine
