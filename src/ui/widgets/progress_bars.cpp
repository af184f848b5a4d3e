/*
 * Animates a bar through a queue of target values, and sets a filled image's amount directly. The
 * front of the queue is the value being animated: it stays there while its tween runs, and the
 * tween's completion pops it and starts the next. Targets queued while no image is known wait
 * until OnCreated starts the first.
 */
#include "ui/widgets/progress_bars.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "foundation/toolbox/format.h"

void SliceProgressBar::OnCreated() {
  progress = GetComponent<engine::Image>();
  if (!targetProgress.empty()) AnimateTo(targetProgress.front());
}

void SliceProgressBar::SetProgress(float p, float duration) {
  // Compared with the front only: while 0.5 is running another 0.5 is dropped, but a repeat of a
  // value further back is queued.
  if (!targetProgress.empty() && engine::math::Approximately(p, targetProgress.front().progress)) return;
  targetProgress.push_back({p, duration});
  // With more than one entry a tween is already under way, and its completion will reach this one.
  if (targetProgress.size() == 1) AnimateTo(targetProgress.front());
}

void SliceProgressBar::AnimateTo(ProgressVal target) {
  engine::Image* image = progress.Get();
  if (!image) return;
  float duration = target.duration < 0 ? progressDuration : target.duration;
  // The bar may be destroyed before the tween ends, so the callback checks a reference rather than
  // using this.
  engine::Ref<SliceProgressBar> self = this;
  auto next = [self] {
    SliceProgressBar* bar = self.Get();
    if (!bar || bar->targetProgress.empty()) return;
    bar->targetProgress.pop_front();
    if (!bar->targetProgress.empty()) bar->AnimateTo(bar->targetProgress.front());
  };
  if (image->GetType() == engine::Image::Type::Filled) {
    engine::Tweens::FillAmount(*image, target.progress, duration).OnComplete(next);
  } else if (image->GetType() == engine::Image::Type::Sliced) {
    engine::Log::Info("duration: " + Format("{0}", duration));
    engine::RectTransform* frame = area.Get();
    engine::RectTransform* rect = image->GetRectTransform();
    if (!frame || !rect) return;
    engine::Vector2 full = frame->SizeDelta();
    // A frame of 200 by 20 at progress 0.25 gives a size of 50 by 20.
    engine::Tweens::SizeDelta(*rect, {full.x * target.progress, full.y}, duration).OnComplete(next);
  }
  // Any other image kind is not animated, and its target stays queued.
}

void ImageProgress::OnProgress(float value) {
  engine::Image* image = progressImg.Get();
  if (!image) {
    engine::Log::Error("[ImageProgress]image == null");
    return;
  }
  if (image->GetType() != engine::Image::Type::Filled) {
    engine::Log::Error("[ImageProgress]image type != Image.Type.Filled");
    return;
  }
  image->SetFillAmount(value);
}
