/*
 * Runs callbacks after a delay or once a condition holds, and plays clips for an owner component
 * that hosts the wait. PlayObjectAnimation finds the object's player and passes it to
 * PlayAnimation, which schedules its callback through Delay; PlayObjectAnimationCo does the same
 * steps as a routine that can be waited for. The first-frame and last-frame calls share ShowFrame.
 */
#include "foundation/core/component_util_ext.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace ComponentUtilExt {
namespace {

engine::Routine WaitThenCall(std::function<bool()> condition, std::function<void()> callback) {
  // Yields before the first test, so the callback waits at least one frame even when the condition
  // already holds.
  co_await engine::NextFrame{};
  while (!condition()) co_await engine::NextFrame{};
  callback();
}

engine::Animation* AnimationOf(engine::GameObject* object) {
  return object ? object->GetComponent<engine::Animation>() : nullptr;
}

}  // namespace

engine::RoutineHandle Delay(engine::Component* owner, float seconds, std::function<void()> callback) {
  if (!owner || !callback) return {};
  // denorm_min is the smallest positive float, so this is true for zero and negative times and
  // false for a positive one: -2 is passed on as 0.0, while 0.01 stays 0.01.
  bool nextFrame = seconds < std::numeric_limits<float>::denorm_min();
  return engine::Delay(*owner, nextFrame ? 0.0 : seconds, std::move(callback));
}

engine::RoutineHandle WaitUntil(engine::Component* owner, std::function<bool()> condition,
                                std::function<void()> callback) {
  if (!owner || !callback || !condition) return {};
  return owner->StartRoutine(WaitThenCall(std::move(condition), std::move(callback)).Named("WaitUntil"));
}

bool PlayAnimation(engine::Component* owner, engine::Animation& animation, std::string_view clipName,
                   std::function<void()> callback) {
  // Without an owner the callback is dropped, whereas a missing clip still runs it so that the
  // caller's sequence goes on.
  if (!owner) return false;
  const engine::AnimationClip* clip = animation.GetClip(clipName);
  if (!clip) {
    engine::Log::Warning("anim not found " + std::string(clipName));
    if (callback) callback();
    return false;
  }
  animation.Stop();
  // ToAnimationFirstFrame leaves the state's speed at -1; without this reset the clip would then
  // run backwards.
  animation.GetState(clipName)->speed = 1;
  animation.Play(clipName);
  // With the owner inactive the clip plays but nobody is called back.
  if (callback && owner->gameObject().ActiveInHierarchy()) Delay(owner, clip->length, std::move(callback));
  return true;
}

bool PlayObjectAnimation(engine::Component* owner, engine::GameObject* object, std::string_view clipName,
                         std::function<void()> callback) {
  if (!owner || !object) return false;
  engine::Animation* animation = AnimationOf(object);
  if (!animation) {
    engine::Log::Warning("animation com not found");
    if (callback) callback();
    return false;
  }
  if (!animation->Enabled()) animation->SetEnabled(true);
  return PlayAnimation(owner, *animation, clipName, std::move(callback));
}

// The name is taken by value because the routine keeps its parameters in its own frame; a
// string_view could outlive the caller's text.
engine::Routine PlayObjectAnimationCo(engine::Component* owner, engine::GameObject* object, std::string clipName) {
  engine::Ref<engine::GameObject> target(object);
  float length = 0;
  if (owner && object) {
    engine::Animation* animation = AnimationOf(object);
    if (!animation) {
      engine::Log::Warning("animation com not found");
    } else if (const engine::AnimationClip* clip = animation->GetClip(clipName)) {
      if (!animation->Enabled()) animation->SetEnabled(true);
      animation->Stop();
      animation->GetState(clipName)->speed = 1;
      animation->Play(clipName);
      length = clip->length;
    } else {
      engine::Log::Warning("anim not found " + clipName);
    }
  }
  // Length is still 0 when the owner, object, player or clip was missing, and the routine then
  // ends without waiting.
  if (length > 0) co_await engine::WaitSeconds{length};
}

namespace {
// Puts the clip at one end by setting the state's time: for a 2-second clip, 0 for the first frame
// or 2 for the last. Unlike the playback calls it logs nothing when something is missing and does
// not enable a disabled player.
bool ShowFrame(engine::Component* owner, engine::GameObject* object, std::string_view clipName, bool last) {
  engine::Animation* animation = owner ? AnimationOf(object) : nullptr;
  const engine::AnimationClip* clip = animation ? animation->GetClip(clipName) : nullptr;
  if (!clip) return false;
  animation->Stop();
  engine::Animation::State* state = animation->GetState(clipName);
  if (!last) state->speed = -1;
  animation->Play(clipName);
  state->time = last ? clip->length : 0;  // after Play, which would rewind a clip at its end
  return true;
}
}  // namespace

bool ToAnimationFirstFrame(engine::Component* owner, engine::GameObject* object, std::string_view clipName) {
  return ShowFrame(owner, object, clipName, false);
}

bool ToAnimationLastFrame(engine::Component* owner, engine::GameObject* object, std::string_view clipName) {
  return ShowFrame(owner, object, clipName, true);
}

void DelaySetChildVisibleByName(engine::Component* owner, float seconds, engine::GameObject* object,
                                std::string childName, bool visible) {
  // The object may be destroyed during the delay while the owner lives on, so the callback holds a
  // Ref and checks it rather than a raw pointer.
  engine::Ref<engine::GameObject> target(object);
  Delay(owner, seconds, [target, childName, visible] {
    engine::GameObject* o = target.Get();
    if (!o) return;
    // Looks at direct children only and stops at the first match, so a second child of the same
    // name is left alone. The search happens when the delay ends, among the children present then.
    for (int i = 0; i < o->ChildCount(); ++i) {
      if (o->Child(i)->Name() == childName) {
        o->Child(i)->SetActive(visible);
        return;
      }
    }
  });
}

}  // namespace ComponentUtilExt
