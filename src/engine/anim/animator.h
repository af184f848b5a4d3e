// Animator: a state machine over clips. Each state plays one clip (looping or not); triggers move it
// along transitions, and a state whose clip ends may go on to its "next" state. Handlers hear a state
// being entered and left, which is how idle screens return to their idle animation.
// Controllers live inline or as resources ("Anim/ButtonStates" finds Anim/ButtonStates.json):
// {"defaultState", "states": [{"name", "clip": {...clip...}, "speed", "next"}],
//  "transitions": [{"from", "to", "trigger"}]}; "from" empty matches any state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"

namespace engine {

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1;
  std::string next;  // entered when a non-looping clip ends; empty: stay on the last pose
  void VisitFields(Fields& fields);
};

struct AnimatorTransition {
  std::string from;
  std::string to;
  std::string trigger;
  void VisitFields(Fields& fields);
};

struct AnimatorStateInfo {
  std::string name;
  float length = 0;
  float normalizedTime = 0;  // passes 1 once per completed loop
  bool loop = false;
};

class Animator;

// Hears states being entered and left; register one per state name (or for every state).
class AnimatorStateHandler {
 public:
  virtual ~AnimatorStateHandler() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {}
};

class Animator : public Component {
 public:
  // Control
  // Enters the state at once (re-entering it if current). False when there is no such state.
  bool Play(std::string_view state, float normalizedTime = 0);
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  float Speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }

  // State
  AnimatorStateInfo GetCurrentStateInfo() const;
  bool IsInState(std::string_view name) const;
  bool HasState(std::string_view name) const;

  // Setup
  void AddState(AnimatorState state);
  void AddTransition(AnimatorTransition transition);
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
  // `state` empty: every state.
  void AddStateHandler(std::string state, std::shared_ptr<AnimatorStateHandler> handler);

  void VisitFields(Fields& fields) override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  const AnimatorState* Current() const;
  void Enter(int index, float normalizedTime);
  void Notify(bool enter, const AnimatorStateInfo& info);
  void LoadController(std::string_view path);

  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::string defaultState_;
  std::string controller_;
  std::vector<std::string> triggers_;
  struct Handler {
    std::string state;
    std::shared_ptr<AnimatorStateHandler> handler;
  };
  std::vector<Handler> handlers_;
  int current_ = -1;
  float time_ = 0;
  float speed_ = 1;
};

}  // namespace engine
