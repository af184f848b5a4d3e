// Progress bars: SliceProgressBar animates towards queued targets one after another (fill amount of a
// filled image, width of a sliced one); ImageProgress sets a filled image's amount at once.
#pragma once

namespace engine {
class Fields;
}  // namespace engine

#include <deque>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

class SliceProgressBar : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  struct ProgressVal {
    float progress = 0;
    float duration = 0;
  };

  engine::Ref<engine::RectTransform> area;  // the full-size frame of a sliced bar
  float progressDuration = 0.5f;
  engine::Ref<engine::Image> progress;
  std::deque<ProgressVal> targetProgress;

  // A negative duration means progressDuration.
  void SetProgress(float p, float duration);

  void OnCreated() override;

 private:
  void AnimateTo(ProgressVal target);
};

class ImageProgress : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  engine::Ref<engine::Image> progressImg;
  void OnProgress(float value);
};
