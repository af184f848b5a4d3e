/*
 * Keeps the list of tweens and advances them from a hook in the frame's late phase. Create adds a
 * state, and Update adds the frame's time to it, moves it with Goto once its delay is over, and
 * finally drops those that were killed or taken into a sequence. Since that cleanup comes last,
 * the other methods test both flags themselves.
 */
#include "engine/tween/tween_manager.h"

#include "engine/core/object.h"

namespace engine {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
  hookId_ = engine_.AddFrameHook(FramePhase::Late, [this] { Update(); });
}

TweenManager::~TweenManager() {
  engine_.RemoveFrameHook(hookId_);
  // Tweens that outlive the engine end without callbacks: what they would touch is gone.
  tweens_.clear();
}

std::shared_ptr<TweenState> TweenManager::Create(const Object* target, double duration) {
  auto state = std::make_shared<TweenState>();
  state->duration = std::max(0.0, duration);
  state->ease = defaultEase_;
  state->createdFrame = engine_.GetTime().frameCount;
  if (target) {
    state->hasTarget = true;
    state->target = target;
    state->targetLife = target->LifeToken();
  }
  tweens_.push_back(state);
  return state;
}

void TweenManager::Update() {
  const FrameTime& time = engine_.GetTime();
  // A snapshot: callbacks may make or kill tweens.
  std::vector<std::shared_ptr<TweenState>> running = tweens_;
  for (const auto& t : running) {
    if (t->killed || t->inSequence) continue;
    if (!t->TargetAlive()) {
      t->killed = true;  // its target is gone: no values to set, no completion to report
      if (t->onKill) t->onKill();
      continue;
    }
    // A completed tween without autoKill stays listed but idle, so Restart can set it going again.
    if (!t->playing || t->complete || t->createdFrame == time.frameCount) continue;
    t->elapsed += t->unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    if (t->elapsed < t->delay - 1e-9) continue;
    // With delay 0.5 and elapsed 0.6, the tween stands at 0.1.
    t->Goto(t->elapsed - t->delay);
    // `killed` is tested again because a callback in Goto may have killed the tween, and onKill
    // has then fired already.
    if (t->complete && t->autoKill && !t->killed) {
      t->killed = true;
      if (t->onKill) t->onKill();
    }
  }
  std::erase_if(tweens_, [](const auto& t) { return t->killed || t->inSequence; });
}

// The address alone is not enough, since a new object can get a freed one's address; hence the
// test of the target's life. A null `target` matches the tweens made without one. Tweens inside a
// sequence are not matched by their own target.
int TweenManager::Kill(const Object* target, bool complete) {
  int n = 0;
  std::vector<std::shared_ptr<TweenState>> snapshot = tweens_;
  for (const auto& t : snapshot)
    if (!t->killed && !t->inSequence && t->target == target && t->TargetAlive()) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

bool TweenManager::IsTweening(const Object* target) const {
  for (const auto& t : tweens_)
    if (!t->killed && !t->inSequence && t->target == target && t->TargetAlive()) return true;
  return false;
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (const auto& t : tweens_) n += !t->killed && !t->inSequence;
  return n;
}

}  // namespace engine
