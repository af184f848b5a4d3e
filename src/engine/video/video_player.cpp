/*
 * Keeps a clip's clock and shows the matching picture on the target image. time_, in seconds, is
 * the one playback position: Frame derives the frame number from it and SetFrame writes it.
 * SetClip only stores the path; Prepare loads the clip, and Play and SetFrame call it themselves.
 * Playback advances by unscaled time, so the game's time scale does not slow it.
 */
#include "engine/video/video_player.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/video/video_clip.h"

namespace engine {

void VideoPlayer::SetClip(std::string path) {
  clipPath_ = std::move(path);
  clip_.reset();
  prepared_ = playing_ = false;
  time_ = 0;
}

void VideoPlayer::SetTarget(RawImage* image) {
  target_ = image;
  ShowFrame();
}

void VideoPlayer::Prepare() {
  if (prepared_) return;
  if (!clip_ && !clipPath_.empty()) clip_ = VideoClip::Load(clipPath_);
  // After a failed load this stays false, so the next call tries again.
  prepared_ = clip_ != nullptr;
  if (prepared_) ShowFrame();
}

void VideoPlayer::Play() {
  Prepare();
  if (!prepared_) {
    Log::Warning("[Video] " + gameObject().Name() + ": nothing to play");
    return;
  }
  // Play after the end starts over; after a pause it resumes.
  if (time_ >= clip_->length) time_ = 0;
  playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0;
  ShowFrame();
}

long VideoPlayer::FrameCount() const { return clip_ ? clip_->FrameCount() : 0; }

float VideoPlayer::Length() const { return clip_ ? clip_->length : 0.f; }

long VideoPlayer::Frame() const {
  if (!clip_) return 0;
  // The tolerance keeps a time set from a frame number from rounding down to the frame before. At
  // the very end, 6 s at 25 gives 150, which is held to the last frame, 149.
  return std::min(clip_->FrameCount() - 1, static_cast<long>(std::floor(time_ * clip_->frameRate + 1e-6)));
}

void VideoPlayer::SetFrame(long frame) {
  Prepare();
  if (!clip_) return;
  frame = std::clamp(frame, 0L, clip_->FrameCount() - 1);
  time_ = static_cast<double>(frame) / clip_->frameRate;
  ShowFrame();
}

void VideoPlayer::ShowFrame() {
  RawImage* image = target_.Get();
  if (!image || !clip_) return;
  if (auto picture = clip_->Picture(Frame())) image->SetTexture(picture);
}

void VideoPlayer::OnEnabled() {
  if (playOnAwake_) Play();
}

void VideoPlayer::OnUpdate() {
  if (!playing_ || !clip_) return;
  time_ += engine::Time::UnscaledDeltaTime();
  if (time_ >= clip_->length - 1e-9) {
    if (loop_ && clip_->length > 0) {
      // Keeps the overshoot so that loops do not drift: 6.02 s in a 6 s clip goes on from 0.02. A
      // zero length never gets here, as fmod by zero is not a number.
      time_ = std::fmod(time_, static_cast<double>(clip_->length));
    } else {
      time_ = clip_->length;
      playing_ = false;
    }
    ShowFrame();
    // Runs at the end of each loop as well. It comes after the time and playing state are settled,
    // so a listener may call Play or SetClip.
    onEnd_.Invoke(*this);
    return;
  }
  ShowFrame();
}

void VideoPlayer::VisitFields(Fields& fields) {
  fields.Value("clip", clipPath_);
  fields.Value("target", target_);
  fields.Value("isLooping", loop_);
  fields.Value("playOnAwake", playOnAwake_);
}

}  // namespace engine
