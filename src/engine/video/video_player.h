// VideoPlayer: plays a video clip into a raw image: prepare, play, pause, stop, seek by frame, and a
// notification when the clip's end is reached (each pass when looping). Video runs on real time, so
// a paused game clock does not hold an opening video; on the manual clock the end comes exactly at
// the clip's length.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/listener_list.h"

namespace engine {

class RawImage;
struct VideoClip;

class VideoPlayer : public Component {
 public:
  // Clip
  void SetClip(std::string path);
  const VideoClip* Clip() const { return clip_.get(); }
  RawImage* Target() const { return target_.Get(); }
  void SetTarget(RawImage* image);
  bool IsLooping() const { return loop_; }
  void SetLooping(bool on) { loop_ = on; }

  // Playback
  // Loads the clip; IsPrepared answers true once it can play (at once: clips load synchronously).
  void Prepare();
  bool IsPrepared() const { return prepared_; }
  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const { return playing_; }
  double Time() const { return time_; }
  long Frame() const;
  // Seeks to the start of `frame` (clamped to the clip) and shows it.
  void SetFrame(long frame);
  long FrameCount() const;
  float Length() const;

  int AddLoopPointReachedListener(std::function<void()> listener) { return onEnd_.Add(std::move(listener)); }
  void RemoveLoopPointReachedListener(int id) { onEnd_.Remove(id); }

  void VisitFields(Fields& fields) override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  void ShowFrame();

  std::string clipPath_;
  std::shared_ptr<VideoClip> clip_;
  Ref<RawImage> target_;
  bool loop_ = false;
  bool playOnAwake_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  double time_ = 0;
  ListenerList<> onEnd_;
};

}  // namespace engine
