// Clip player: named clips with a length, played one at a time. Game logic waits on clip lengths, so
// the timing is exact on the manual clock; what a clip draws is the renderer's business.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  void VisitFields(Fields& fields);
};

class Animation : public Component {
 public:
  struct State {
    float time = 0;
    float speed = 1;
    bool playing = false;
  };

  // Clips
  void AddClip(AnimationClip clip);
  const AnimationClip* GetClip(std::string_view name) const;
  int ClipCount() const { return static_cast<int>(clips_.size()); }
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

  void VisitFields(Fields& fields) override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  int IndexOf(std::string_view name) const;

  std::vector<AnimationClip> clips_;
  std::vector<State> states_;
  std::string defaultClip_;
  bool playAutomatically_ = true;
};

}  // namespace engine
