/*
 * Plays named clips by advancing a time for each, raising the events passed on the way and then
 * setting the clip's pose on the object tree. clips_ and states_ run in parallel, the same index
 * meaning the same clip, so code that adds a clip must keep both the same length. Play only marks
 * a state; OnUpdate does the moving. Event callbacks run in the middle of an update and may
 * destroy the component, which is why a Ref to itself is tested after them.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/time.h"

namespace engine {

void Animation::AddClip(AnimationClip clip) {
  if (int i = IndexOf(clip.name); i >= 0) {
    // Replacing a clip leaves its state as it was: one playing at 0.4 goes on from 0.4 with the
    // new content.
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

// The pointer goes into states_, so adding a clip can invalidate it; fetch it again rather than
// keeping it.
Animation::State* Animation::GetState(std::string_view name) {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &states_[i];
}

// A missing clip returns before anything is stopped. With a negative speed the time is not moved
// to the end: from time 0 the clip would finish on its next update, so set the time through
// GetState first.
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
  s.fresh = true;
  return true;
}

// Nothing is sampled here, so the objects keep the pose they had although the times go back to 0.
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

// Does not set `fresh`, so an event at exactly time 0 is not raised again by a rewind alone.
void Animation::Rewind(std::string_view name) {
  for (size_t i = 0; i < states_.size(); ++i)
    if (name.empty() || clips_[i].name == name) states_[i].time = 0;
}

void Animation::Sample() {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].playing) clips_[i].Sample(gameObject(), states_[i].time);
}

bool Animation::AddClipEvent(std::string_view clip, float time, std::function<void()> call) {
  int i = IndexOf(clip);
  if (i < 0) return false;
  AnimationEvent e;
  e.time = time;
  e.call = std::move(call);
  clips_[i].events.push_back(std::move(e));
  return true;
}

void Animation::RaiseEvents(int index, float from, float to, bool includeFrom) {
  float lo = std::min(from, to), hi = std::max(from, to);
  // The due events are copied out first, because a callback may add events to this same clip and
  // move the vector being read.
  std::vector<AnimationEvent> due;
  for (const AnimationEvent& e : clips_[index].events)
    if ((e.time > lo || (includeFrom && e.time >= lo)) && e.time <= hi) due.push_back(e);
  // Playing backwards raises later times first; the stable sort keeps events of equal time in the
  // clip's order.
  std::stable_sort(due.begin(), due.end(), [&](const AnimationEvent& a, const AnimationEvent& b) {
    return from <= to ? a.time < b.time : a.time > b.time;
  });
  Ref<Animation> self(this);
  for (const AnimationEvent& e : due) {
    if (!self) return;
    if (e.call) e.call();
    // Tested again because e.call may just have destroyed the component that owns onEvent_.
    if (self && !e.name.empty()) onEvent_.Invoke(*this, e);
  }
}

void Animation::OnUpdate() {
  float dt = Time::DeltaTime();
  Ref<Animation> self(this);
  for (size_t i = 0; i < states_.size() && self; ++i) {
    State& s = states_[i];
    if (!s.playing) continue;
    const AnimationClip& clip = clips_[i];
    float before = s.time;
    bool fresh = s.fresh;
    s.fresh = false;
    s.time += dt * s.speed;
    // The length test keeps the wrap loops below from running forever; a looping clip of length 0
    // takes the other branch and ends.
    if (clip.loop && clip.length > 0) {
      // Each wrap raises the rest of one pass and starts the next from its beginning.
      float t = s.time;
      int index = static_cast<int>(i);
      if (s.speed >= 0) {
        // With length 1, a step from 0.75 to 2.25 raises (0.75, 1], then [0, 1], then [0, 0.25],
        // and leaves the time at 0.25.
        while (t >= clip.length && self) {
          RaiseEvents(index, before, clip.length, fresh);
          t -= clip.length, before = 0, fresh = true;
        }
        if (self) RaiseEvents(index, before, t, fresh);
      } else {
        // The mirror case: with length 1, a step from 0.25 to -0.25 runs down to 0, then from 1 to
        // 0.75.
        while (t < 0 && self) {
          RaiseEvents(index, before, 0, fresh);
          t += clip.length, before = clip.length, fresh = true;
        }
        if (self) RaiseEvents(index, before, t, fresh);
      }
      if (!self) return;
      states_[i].time = t;
    } else {
      bool ended = false;
      // Clamping makes the final pose exact and stops events placed beyond the clip's end from
      // being raised.
      if (s.time >= clip.length && s.speed >= 0) s.time = clip.length, ended = true;
      else if (s.time <= 0 && s.speed < 0) s.time = 0, ended = true;
      float now = s.time;
      RaiseEvents(static_cast<int>(i), before, now, fresh);
      if (!self) return;
      // The clip's last pose stays; the clip is no longer playing.
      clips_[i].Sample(gameObject(), now);
      // Cleared after the events, so a callback at the clip's end still sees it playing.
      if (ended) states_[i].playing = false;
      continue;
    }
    clips_[i].Sample(gameObject(), states_[i].time);
  }
}

void Animation::VisitFields(Fields& fields) {
  fields.Value("clips", clips_);
  fields.Value("clipResources", clipResources_);
  if (fields.IsReading())
    for (const std::string& path : clipResources_)
      if (std::optional<AnimationClip> clip = AnimationClip::Load(path)) {
        // A clip already read under the same name wins over the resource.
        if (IndexOf(clip->name) < 0) clips_.push_back(std::move(*clip));
      }
  fields.Value("defaultClip", defaultClip_);
  fields.Value("playAutomatically", playAutomatically_);
  // Clips were added above without states, so the states are rebuilt to match, all stopped at time
  // 0 with speed 1.
  if (fields.IsReading()) states_.assign(clips_.size(), State{});
}

}  // namespace engine
