/*
 * Works out how long a clip still has to play, starts it if needed, sleeps that long in a routine
 * and then calls back. The wait is fixed at the start, so stopping the clip later does not shorten
 * it.
 */
#include "foundation/core/wait_anim_finish.h"

#include <limits>

#include "engine/anim/animation.h"
#include "foundation/core/routine_manager.h"

namespace KivSDK {

namespace {

// Seconds left of the clip to wait for, starting it when it does not play; negative without a clip.
float RemainingSeconds(engine::Animation* animation, const std::string& clipName) {
  if (!animation) return -1;
  std::string clip;
  if (!clipName.empty()) {
    // A name the player lacks leaves `clip` empty; there is no fallback to the default clip.
    if (animation->GetClip(clipName)) clip = clipName;
  } else if (animation->GetClip(animation->DefaultClip()) && animation->PlayAutomatically() &&
             animation->IsPlaying()) {
    clip = animation->DefaultClip();
  }
  if (clip.empty()) return -1;
  const float length = animation->GetClip(clip)->length;
  const engine::Animation::State* state = animation->GetState(clip);
  // A clip of 2 s standing at 0.5 has 1.5 left; with no state, or a time at or past the end, the
  // full length counts.
  const float remaining = state && state->time < length ? length - state->time : length;
  if (!animation->IsPlaying(clip)) animation->Play(clip);
  return remaining;
}

}  // namespace

engine::Routine WaitAnimFinishRoutine(engine::Ref<engine::Animation> animation, std::string clipName,
                                      std::function<void()> onPlayFinish) {
  const float remaining = RemainingSeconds(animation.Get(), clipName);
  // 1.5 s left waits 1.501; the -1 for no clip fails the test below and waits one frame, so the
  // callback still comes.
  const float wait = remaining + 0.001f;
  if (remaining >= 0 && wait >= std::numeric_limits<float>::min()) co_await engine::WaitSeconds{wait};
  else co_await engine::NextFrame{};
  if (onPlayFinish) onPlayFinish();
}

engine::RoutineHandle WaitAnimFinish(engine::Animation* animation, std::string clipName,
                                     std::function<void()> onPlayFinish, engine::Component* host) {
  if (!host) host = RoutineManager::Instance();
  // The manager answers null once destroyed; then nothing starts and the callback never runs.
  if (!host) return {};
  return host->StartRoutine(
      WaitAnimFinishRoutine(animation, std::move(clipName), std::move(onPlayFinish)).Named("WaitAnimFinish"));
}

}  // namespace KivSDK
