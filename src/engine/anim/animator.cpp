/*
 * Runs one state at a time and samples that state's clip on the object tree each update. State
 * changes go through Play and Enter, whether they come from a caller, a trigger, a finished clip
 * or the default state, so handlers hear an exit and an enter for each. current_ and time_ hold
 * the position, and time_ counts seconds into the clip without wrapping for loops. Handlers may
 * destroy the animator, so members are not touched after a notification without a check.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

void AnimatorState::VisitFields(Fields& fields) {
  fields.Value("name", name);
  std::vector<AnimationClip> one{clip};
  fields.Value("clip", clip.name);  // a clip resource path, or the inline clip below
  fields.Value("motion", one);
  if (fields.IsReading()) {
    // An inline clip with a name wins. Otherwise the name read from "clip" is taken as a resource
    // path, and the loaded clip replaces everything, that name included; a failed load leaves the
    // path as the name.
    if (!one.empty() && !one.front().name.empty()) clip = one.front();
    else if (!clip.name.empty())
      if (std::optional<AnimationClip> loaded = AnimationClip::Load(clip.name)) clip = std::move(*loaded);
  }
  fields.Value("speed", speed);
  fields.Value("next", next);
}

void AnimatorTransition::VisitFields(Fields& fields) {
  fields.Value("from", from);
  fields.Value("to", to);
  fields.Value("trigger", trigger);
}

// Null until a state has been entered, and also when current_ no longer fits states_.
const AnimatorState* Animator::Current() const {
  return current_ >= 0 && current_ < static_cast<int>(states_.size()) ? &states_[current_] : nullptr;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
  const AnimatorState* s = Current();
  if (!s) return {};
  float length = s->clip.length;
  // Loops count up: 5 seconds into a 2-second clip gives 2.5. A clip without length reports 1, as
  // if finished.
  return {s->name, length, length > 0 ? time_ / length : 1.f, s->clip.loop};
}

bool Animator::IsInState(std::string_view name) const {
  const AnimatorState* s = Current();
  return s && s->name == name;
}

bool Animator::HasState(std::string_view name) const {
  return std::any_of(states_.begin(), states_.end(), [&](const AnimatorState& s) { return s.name == name; });
}

void Animator::AddState(AnimatorState state) { states_.push_back(std::move(state)); }
void Animator::AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

// The handler must not be null, as Notify calls it without a test.
void Animator::AddStateHandler(std::string state, std::shared_ptr<AnimatorStateHandler> handler) {
  handlers_.push_back({std::move(state), std::move(handler)});
}

void Animator::Notify(bool enter, const AnimatorStateInfo& info) {
  // Handlers may register others while being told. The copy keeps the loop valid and the handlers
  // alive; new ones hear from the next change on.
  std::vector<Handler> snapshot = handlers_;
  Ref<Animator> self(this);
  for (const Handler& h : snapshot) {
    if (!self) return;
    if (!h.state.empty() && h.state != info.name) continue;
    if (enter) h.handler->OnStateEnter(*this, info);
    else h.handler->OnStateExit(*this, info);
  }
}

// The exit goes out while the old state is still current; the enter follows once the new pose is
// set, so handlers can read either. A normalizedTime of 0.5 on a 2-second clip starts at 1 second,
// and negative values start at 0.
void Animator::Enter(int index, float normalizedTime) {
  Ref<Animator> self(this);
  if (Current()) Notify(false, GetCurrentStateInfo());
  if (!self) return;
  current_ = index;
  time_ = std::max(0.f, normalizedTime) * states_[index].clip.length;
  states_[index].clip.Sample(gameObject(), time_);
  Notify(true, GetCurrentStateInfo());
}

bool Animator::Play(std::string_view state, float normalizedTime) {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) {
      Enter(static_cast<int>(i), normalizedTime);
      return true;
    }
  Log::Warning("[Animator] " + gameObject().Name() + " has no state " + std::string(state));
  return false;
}

// A trigger is either set or not: setting it twice before an update allows one transition. It
// stays set until a transition uses it or ResetTrigger removes it.
void Animator::SetTrigger(std::string_view trigger) {
  if (std::find(triggers_.begin(), triggers_.end(), trigger) == triggers_.end()) triggers_.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) { std::erase(triggers_, std::string(trigger)); }

// Enabling again keeps the current state and its time; the default is entered only when there is
// none.
void Animator::OnEnabled() {
  if (!Current() && !defaultState_.empty()) Play(defaultState_);
}

void Animator::OnUpdate() {
  // Triggers: the first transition out of the current state that a set trigger allows.
  for (const AnimatorTransition& t : transitions_) {
    const AnimatorState* s = Current();
    if (!t.from.empty() && (!s || s->name != t.from)) continue;
    auto trigger = std::find(triggers_.begin(), triggers_.end(), t.trigger);
    if (trigger == triggers_.end()) continue;
    // Removed before Play, so a handler that sets the same trigger again is not undone. At most
    // one transition is taken per update, and time does not advance in that update.
    triggers_.erase(trigger);
    Play(t.to);
    return;
  }
  const AnimatorState* s = Current();
  if (!s) return;
  time_ += Time::DeltaTime() * speed_ * s->speed;
  float length = s->clip.length;
  if (s->clip.loop && length > 0) {
    // Only the sampled time is wrapped; time_ keeps growing so that normalizedTime can count the
    // loops.
    s->clip.Sample(gameObject(), std::fmod(time_, length));
    return;
  }
  if (time_ >= length) {
    time_ = length;
    // The last pose is set before moving on, because the next clip may not animate the same
    // properties. Time left over is dropped and the next state starts at 0. Without a next state
    // this branch repeats and holds the pose.
    s->clip.Sample(gameObject(), length);
    if (!s->next.empty()) Play(s->next);
    return;
  }
  s->clip.Sample(gameObject(), time_);
}

void Animator::LoadController(std::string_view path) {
  Json j = Engine::Current().GetResources().LoadJson(path).value_or(Json());
  if (!j.is_object()) {
    Log::Error("[Animator] controller not found or malformed: " + std::string(path));
    // Returns before anything is read, so the states and transitions already present stay.
    return;
  }
  SceneFile::ReadRecord(j, path, [this](Fields& f) {
    f.Value("defaultState", defaultState_);
    f.Value("states", states_);
    f.Value("transitions", transitions_);
  });
}

void Animator::VisitFields(Fields& fields) {
  fields.Value("controller", controller_);
  // The controller is read before the fields below, which go into the same members and so are
  // applied on top of it.
  if (fields.IsReading() && !controller_.empty()) LoadController(controller_);
  fields.Value("defaultState", defaultState_);
  fields.Value("states", states_);
  fields.Value("transitions", transitions_);
  fields.Value("speed", speed_);
}

}  // namespace engine
