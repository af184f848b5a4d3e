// Input: the pointer as touch 0 (mouse or one finger; multi-touch is off), and keys. The window backend
// and scripted runs queue raw events; each frame's input phase applies all key events and one pointer
// change, so a tap is a press one frame and a release the next, exactly as a player's would be.
// Screen points are pixels from the bottom-left, y up.
#pragma once

#include <deque>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape, Return, Space, Backspace, Tab, Left, Right, Up, Down, F12, Count };

class Input final : public EngineService {
 public:
  explicit Input(Engine& engine);
  ~Input() override;
  static Input& Get() { return Engine::Current().GetService<Input>(); }

  // Touch 0
  int TouchCount() const { return touching_ ? 1 : 0; }
  // Only index 0 exists; check TouchCount first.
  Touch GetTouch(int index) const { return touch_; }
  bool GetMouseButton(int button) const { return button == 0 && pressed_; }
  bool GetMouseButtonDown(int button) const { return button == 0 && pressedThisFrame_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && releasedThisFrame_; }
  Vector2 MousePosition() const { return pointer_; }
  // Presses of the secondary (right) button this frame; they touch nothing in the scene.
  int SecondaryClicksThisFrame() const { return secondaryClicks_; }

  // Keys
  bool GetKey(KeyCode key) const { return keys_[Index(key)].held; }
  bool GetKeyDown(KeyCode key) const { return keys_[Index(key)].down; }
  bool GetKeyUp(KeyCode key) const { return keys_[Index(key)].up; }

  // Raw events (backends). Consecutive moves merge into one.
  void QueuePointerDown(Vector2 screen);
  void QueuePointerMove(Vector2 screen);
  void QueuePointerUp(Vector2 screen);
  void QueuePointerCancel();
  void QueueKey(KeyCode key, bool down);
  void QueueSecondaryClick() { ++secondaryQueued_; }

  // Scripted input (tests, demos)
  // Press at the point in the next frame, release in the one after.
  void Tap(Vector2 screen);
  // Press at the first point, one move per frame along the rest, release at the last.
  void Drag(const std::vector<Vector2>& path);
  void PressKey(KeyCode key);
  bool HasQueuedEvents() const { return !pointerQueue_.empty() || !keyQueue_.empty(); }

 private:
  struct PointerEvent {
    enum Kind { Down, Move, Up, Cancel } kind;
    Vector2 position;
  };
  struct KeyState {
    bool held = false, down = false, up = false;
  };
  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  void RunFrame();
  void ApplyPointer(const PointerEvent& e);

  Engine& engine_;
  int hookId_;
  std::deque<PointerEvent> pointerQueue_;
  std::deque<std::pair<KeyCode, bool>> keyQueue_;
  Touch touch_;
  bool touching_ = false;
  int secondaryQueued_ = 0, secondaryClicks_ = 0;
  bool pressed_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false;
  Vector2 pointer_;
  KeyState keys_[static_cast<size_t>(KeyCode::Count)];
};

}  // namespace engine
