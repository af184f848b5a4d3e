// TweenManager: runs every live tween once per frame in the late phase. Tweens made during a frame
// start counting the next frame, so a 0.5 s tween made at game time T completes in the first frame
// whose game time reaches T + 0.5, like a routine waiting 0.5 s.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenManager final : public EngineService {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;
  static TweenManager& Get() { return Engine::Current().GetService<TweenManager>(); }

  // Registers a new tween (the factories in tweens.h call this).
  std::shared_ptr<TweenState> Create(const Object* target, double duration);

  // By target
  int Kill(const Object* target, bool complete = false);
  bool IsTweening(const Object* target) const;
  int ActiveCount() const;

  Ease DefaultEase() const { return defaultEase_; }
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

 private:
  void Update();

  Engine& engine_;
  int hookId_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
