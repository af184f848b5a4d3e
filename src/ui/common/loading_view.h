// LoadingView: the progress bar, percentage, tip line and opening-video area that the start-up loading
// dialog and the scene-change curtains share, and ProgressBar, the bar set-up and progress they share.
#pragma once

#include <atomic>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/stack/dialog_view_base.h"

class LoadingView : public DialogViewBase {
 public:
  engine::Ref<engine::GameObject> objLoading;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Text> txtProgress;
  engine::Ref<engine::Text> txtProgressTag;
  engine::Ref<engine::Text> txtTips;
  float tipsLoopInterval = 2;
  float tipsFadeTime = 0.15f;
  engine::Ref<engine::GameObject> objVideo;
  engine::Ref<engine::RawImage> rawImage;
  engine::Ref<engine::Button> btnSkipVideo;
  engine::Ref<engine::GameObject> loadingRoot;

  void VisitFields(engine::Fields& fields) override;
};

// The bar of a LoadingView: hidden at first, measured on the next frame, then moved by progress values.
class LoadingProgress {
 public:
  static constexpr float kMinShown = 0.05f;

  // Shows the decoration and hides the bar; Measure on the next frame.
  static void Begin(LoadingView* view);
  void Measure(LoadingView* view);
  bool Inited() const { return inited.load(std::memory_order_acquire); }
  engine::Vector2 FullSize() const { return fullSize; }
  // Main thread: bar shown from 5 %, its width the full width times max(p, 0.05); "{0}%" truncated.
  void Apply(LoadingView* view, float p) const;

 private:
  std::atomic<bool> inited{false};
  engine::Vector2 fullSize{};
};
