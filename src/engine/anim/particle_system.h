// ParticleSystem: a simple emitter drawn in the UI: particles born at a rate (and in an opening
// burst), moving at a speed in a spread of directions under gravity, fading and shrinking over their
// lifetime. Play, stop and the playing state are what game logic relies on; the motion is decoration.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

struct Sprite;

class ParticleSystem : public Graphic {
 public:
  // Control
  void Play();
  // Stops emitting; `clear` also removes the particles alive now.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emitting, or particles still alive after a stop.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  bool IsEmitting() const { return emitting_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  // Settings
  float Duration() const { return duration_; }
  void SetDuration(float s) { duration_ = s; }
  bool Loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  void SetEmission(float perSecond, int burst) { rate_ = perSecond, burst_ = burst; }
  void SetLifetime(float s) { lifetime_ = s; }
  void SetSprite(std::string_view path);

  void Populate(UiMesh& mesh) override;
  void VisitFields(Fields& fields) override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  struct Particle {
    Vector2 position, velocity;
    float age = 0;
  };
  void Emit(int count);
  float Random01();

  float duration_ = 1;
  bool loop_ = true;
  bool playOnAwake_ = true;
  float rate_ = 10;
  int burst_ = 0;
  int maxParticles_ = 200;
  float lifetime_ = 1;
  float speed_ = 200;
  float spreadDegrees_ = 360;
  float directionDegrees_ = 90;
  float size_ = 24;
  float endSize_ = 8;
  Vector2 gravity_{0, -300};
  std::string spritePath_;
  std::shared_ptr<Sprite> sprite_;

  bool emitting_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  uint32_t seed_ = 1;
  std::vector<Particle> particles_;
};

}  // namespace engine
