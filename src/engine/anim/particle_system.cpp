/*
 * Simulates a pool of short-lived quads and draws them into a UI mesh. Play resets the clock, the
 * emission debt and the seed before its opening burst; OnUpdate then moves and expires the
 * particles before emitting new ones, so a newborn is first drawn at age 0. Populate derives size
 * and opacity from age alone.
 */
#include "engine/anim/particle_system.h"

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "engine/core/time.h"

namespace engine {

void ParticleSystem::Play() {
  emitting_ = true;
  time_ = 0;
  emitDebt_ = 0;
  // The seed comes from the instance id, so each Play of one instance repeats the same sequence.
  // Adding 1 gives id 0 a usable seed, since the shifts in Random01 would keep a zero state at
  // zero.
  seed_ = static_cast<uint32_t>(InstanceId()) * 2654435761u + 1;
  Emit(burst_);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::SetSprite(std::string_view path) {
  // VisitFields passes a view of spritePath_ itself, so the text is copied before that string is
  // overwritten.
  std::string copy(path);
  spritePath_ = std::move(copy);
  sprite_ = spritePath_.empty() ? nullptr : Sprites::Get().Load(spritePath_);
}

// A small generator of its own, so runs repeat exactly.
float ParticleSystem::Random01() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(seed_ & 0xffffff) / static_cast<float>(0x1000000);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) {
    float angle = (directionDegrees_ + (Random01() - 0.5f) * spreadDegrees_) * math::kDeg2Rad;
    float speed = speed_ * (0.5f + Random01() * 0.5f);
    particles_.push_back({{}, {std::cos(angle) * speed, std::sin(angle) * speed}, 0});
  }
}

void ParticleSystem::OnEnabled() {
  if (playOnAwake_ && !emitting_ && particles_.empty()) Play();
}

void ParticleSystem::OnUpdate() {
  float dt = Time::DeltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity_ * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime_; });
  if (!emitting_) return;
  time_ += dt;
  emitDebt_ += rate_ * dt;
  // Fractions carry over: rate 10 and dt 0.25 give 2.5, so 2 are emitted and 0.5 waits.
  int due = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(due);
  Emit(due);
  if (time_ >= duration_) {
    // Subtracting keeps the overshoot: 1.1 s of a 1 s duration starts the next pass at 0.1.
    if (loop_) time_ -= duration_, Emit(burst_);
    else emitting_ = false;
  }
}

void ParticleSystem::Populate(UiMesh& mesh) {
  Rect uv{0, 0, 1, 1};
  std::shared_ptr<Texture> texture;
  if (sprite_) {
    float tw = static_cast<float>(sprite_->texture->Width()), th = static_cast<float>(sprite_->texture->Height());
    uv = {sprite_->rect.x / tw, sprite_->rect.y / th, sprite_->rect.width / tw, sprite_->rect.height / th};
    texture = sprite_->texture;
  }
  for (const Particle& p : particles_) {
    float life = lifetime_ > 0 ? p.age / lifetime_ : 1;
    float size = math::Lerp(size_, endSize_, life);
    Color c = color_;
    c.a *= 1 - life;
    mesh.AddQuad(texture, {p.position.x - size / 2, p.position.y - size / 2, size, size}, uv, c);
  }
}

void ParticleSystem::VisitFields(Fields& fields) {
  Graphic::VisitFields(fields);
  fields.Value("duration", duration_);
  fields.Value("loop", loop_);
  fields.Value("playOnAwake", playOnAwake_);
  fields.Value("rate", rate_);
  fields.Value("burst", burst_);
  fields.Value("maxParticles", maxParticles_);
  fields.Value("lifetime", lifetime_);
  fields.Value("speed", speed_);
  fields.Value("spread", spreadDegrees_);
  fields.Value("direction", directionDegrees_);
  fields.Value("size", size_);
  fields.Value("endSize", endSize_);
  fields.Value("gravity", gravity_);
  fields.Value("sprite", spritePath_);
  if (fields.IsReading()) SetSprite(std::string_view(spritePath_));
}

}  // namespace engine
