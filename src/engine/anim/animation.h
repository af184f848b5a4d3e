// Clip player: named clips with a length, played one at a time. Game logic waits on clip lengths, so
// the timing is exact on the manual clock. Playing clips set their tracks on the tree each update and
// raise their timed events (to listeners, and run-time calls) as their time passes them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/listener_list.h"

namespace engine {

class Animation : public Component {
 public:
  struct State {
    float time = 0;
    float speed = 1;
    bool playing = false;
    bool fresh = false;  // started this frame: events at its start time are still due
  };

  // Clips
  void AddClip(AnimationClip clip);
  const AnimationClip* GetClip(std::string_view name) const;
  int ClipCount() const { return static_cast<int>(clips_.size()); }
  // Every clip, in the order they were added.
  const std::vector<AnimationClip>& Clips() const { return clips_; }
  const std::string& DefaultClip() const { return defaultClip_; }
  void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
  bool PlayAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool on) { playAutomatically_ = on; }

  // Playback
  // Plays the clip from the state's time, stopping every other clip; false when the clip is missing.
  bool Play(std::string_view name);
  bool Play() { return Play(defaultClip_); }
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // The playing state of a clip (time, speed), or null when the clip is missing.
  State* GetState(std::string_view name);
  // Back to the start of a clip (every clip when empty), without stopping it.
  void Rewind(std::string_view name = {});
  // Applies the clips that are playing at their current times.
  void Sample();

  // Events
  // Calls `call` when the clip's time passes `time` (each loop). False when the clip is missing.
  bool AddClipEvent(std::string_view clip, float time, std::function<void()> call);
  int AddEventListener(std::function<void(const AnimationEvent&)> listener) { return onEvent_.Add(std::move(listener)); }
  void RemoveEventListener(int id) { onEvent_.Remove(id); }

  void VisitFields(Fields& fields) override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  int IndexOf(std::string_view name) const;
  // Raises the events of clip `index` whose time lies in (from, to], or [from, to] at a clip's start.
  void RaiseEvents(int index, float from, float to, bool includeFrom);

  std::vector<AnimationClip> clips_;
  std::vector<State> states_;
  std::vector<std::string> clipResources_;
  ListenerList<const AnimationEvent&> onEvent_;
  std::string defaultClip_;
  bool playAutomatically_ = true;
};

}  // namespace engine
