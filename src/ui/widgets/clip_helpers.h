// Helpers around the engine's clip player: an idle clip that loops after a wait (stopped whenever the
// object's animator enters a state), named clip shortcuts, a wait for one clip, clip-event relays, an
// appear-move-disappear sequence and the base of attachable animated elements.
#pragma once

namespace engine {
class Fields;
}  // namespace engine

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "foundation/core/component_base.h"
#include "foundation/core/routine_operation.h"
#include "ui/widgets/multicast.h"

class AutoIdleAnimationStateHandler : public engine::AnimatorStateHandler {
 public:
  widgets::Multicast<engine::Animator&, const engine::AnimatorStateInfo&, int> onStateEnter;
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override {
    onStateEnter.Raise(animator, state, 0);
  }
};

class AutoIdleAnimation : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  float startWaitTime = 2;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::Animator> animator;
  // The hook registered on `animator`; required when the object has an animator.
  std::shared_ptr<AutoIdleAnimationStateHandler> stateHandler;

  void OnStart() override;

 private:
  static engine::Routine Idle(engine::Ref<AutoIdleAnimation> self);
};

class AnimationHelper : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  engine::Ref<engine::Animation> _animation;
  std::string clipName;
  std::string appear, disappear, idel, unlock;  // clip names; empty: none

  void Play();
  void PlayAppear() { PlayClip(appear); }
  void PlayDisappear() { PlayClip(disappear); }
  void PlayIdle() { PlayClip(idel); }
  void PlayUnlock() { PlayClip(unlock); }

 private:
  void PlayClip(const std::string& clip);
};

// Plays the clip at the first poll and is done once its length in game time has passed.
class WaitForPlayAnimation : public RoutineOperation {
 public:
  WaitForPlayAnimation(engine::Animation* animation, std::string animationName);
  bool IsDone() override;
  float Progress() override;

  engine::Ref<engine::Animation> animation;
  std::string animationName;
  float animationLenght = 0;
  double startTime = -1;
};

class VAnimationEvent : public VComponentBase {
 public:
  std::vector<std::function<void()>> callbackList;
  void AddEvent(std::function<void()> callback) { callbackList.push_back(std::move(callback)); }
  void ClearEvent() { callbackList.clear(); }
  // Outside the list (negative too) nothing runs.
  void LinkEvent(int index);
};

class VAnimCallDeliver : public engine::Component {
 public:
  std::vector<std::function<void()>> _events;
  void CallByIndex(int index);
};

class ShowMoveShowObject : public VComponentBase {
 public:
  void VisitFields(engine::Fields& fields) override;
  std::string appearAnimName;
  std::string disappearAnimName;
  engine::Ref<engine::Animation> anime;
  engine::Ref<engine::Transform> moveTarget;

  void FullMoveAnime(engine::Vector3 target, float moveDuration, std::function<void()> beforeMovecallback,
                     std::function<void()> movedCallback, float fxDuration, std::function<void()> callback);
  void Move(engine::Vector3 target, float moveDuration, std::function<void()> beforeMovecallback,
            std::function<void()> movedCallback, float fxDuration, std::function<void()> callback);
};

class IAttachableElement {
 public:
  virtual ~IAttachableElement() = default;
  virtual float Show(float delay, std::function<void()> callback) = 0;
  virtual float Hide(float delay, std::function<void()> callback) = 0;
};

class AttachableElementBase : public VComponentBase, public IAttachableElement {
 public:
  virtual void Attach(engine::GameObject& parent);
  virtual void Detach();
  virtual std::string ShowAnimationName() const = 0;
  virtual std::string HideAnimationName() const = 0;
  virtual bool CanShowAnimation() const = 0;
  // The clip's length, or 0 (and the callback at once) when there is nothing to play.
  float Hide(float delay, std::function<void()> callback) override;
  float Show(float delay, std::function<void()> callback) override;

 private:
  float PlayElementClip(const std::string& clip, bool hideUntilPlayed, float delay, std::function<void()> callback);
};
