#include "engine/anim/animation.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/time.h"

namespace engine {

void AnimationClip::VisitFields(Fields& fields) {
  fields.Value("name", name);
  fields.Value("length", length);
  fields.Value("loop", loop);
}

void Animation::AddClip(AnimationClip clip) {
  if (int i = IndexOf(clip.name); i >= 0) {
    clips_[i] = std::move(clip);
    return;
  }
  clips_.push_back(std::move(clip));
  states_.emplace_back();
}

int Animation::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &clips_[i];
}

Animation::State* Animation::GetState(std::string_view name) {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &states_[i];
}

bool Animation::Play(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) return false;
  for (size_t i = 0; i < states_.size(); ++i)
    if (static_cast<int>(i) != index) states_[i].playing = false;
  State& s = states_[index];
  const AnimationClip& clip = clips_[index];
  // A finished clip starts over; a clip stopped mid-way resumes from its time.
  if (s.speed >= 0 && s.time >= clip.length) s.time = 0;
  s.playing = true;
  return true;
}

void Animation::Stop() {
  for (State& s : states_) {
    s.playing = false;
    s.time = 0;
  }
}

void Animation::Stop(std::string_view name) {
  if (State* s = GetState(name)) {
    s->playing = false;
    s->time = 0;
  }
}

bool Animation::IsPlaying() const {
  for (const State& s : states_)
    if (s.playing) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  int i = IndexOf(name);
  return i >= 0 && states_[i].playing;
}

void Animation::OnEnabled() {
  if (playAutomatically_ && !defaultClip_.empty()) Play(defaultClip_);
}

void Animation::OnUpdate() {
  float dt = Time::DeltaTime();
  for (size_t i = 0; i < states_.size(); ++i) {
    State& s = states_[i];
    if (!s.playing) continue;
    const AnimationClip& clip = clips_[i];
    s.time += dt * s.speed;
    if (clip.loop && clip.length > 0) {
      s.time = std::fmod(s.time, clip.length);
      if (s.time < 0) s.time += clip.length;
    } else if (s.time >= clip.length && s.speed >= 0) {
      s.time = clip.length;
      s.playing = false;
    } else if (s.time <= 0 && s.speed < 0) {
      s.time = 0;
      s.playing = false;
    }
  }
}

void Animation::VisitFields(Fields& fields) {
  fields.Value("clips", clips_);
  fields.Value("defaultClip", defaultClip_);
  fields.Value("playAutomatically", playAutomatically_);
  if (fields.IsReading()) states_.assign(clips_.size(), State{});
}

}  // namespace engine
