/*
 * Binds the loading view's fields to their resource names and moves its progress bar in three
 * ordered steps. Begin shows the decoration and hides the bar, Measure records the laid-out size,
 * and Apply turns a progress value into width and text. Apply scales the stored size, so it has a
 * width to work with only after Measure.
 */
#include "ui/common/loading_view.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "foundation/toolbox/format.h"

void LoadingView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("objLoading", objLoading);
  fields.Value("progressBar", progressBar);
  fields.Value("txtProgress", txtProgress);
  fields.Value("txtProgressTag", txtProgressTag);
  fields.Value("txtTips", txtTips);
  fields.Value("tipsLoopInterval", tipsLoopInterval);
  fields.Value("tipsFadeTime", tipsFadeTime);
  fields.Value("objVideo", objVideo);
  fields.Value("rawImage", rawImage);
  fields.Value("btnSkipVideo", btnSkipVideo);
  fields.Value("loadingRoot", loadingRoot);
}

namespace {
engine::RectTransform* RectOf(engine::Component* c) { return dynamic_cast<engine::RectTransform*>(&c->transform()); }
}  // namespace

void LoadingProgress::Begin(LoadingView* view) {
  if (!view) return;
  if (view->objLoading) view->objLoading->SetActive(true);
  if (view->progressBar) view->progressBar->gameObject().SetActive(false);
}

void LoadingProgress::Measure(LoadingView* view) {
  engine::Image* bar = view ? view->progressBar.Get() : nullptr;
  if (bar) {
    // The size must be read before the width is collapsed to 0, or the full width would be lost.
    engine::RectTransform* rect = RectOf(bar);
    fullSize = rect ? rect->Size() : engine::Vector2{};
    if (rect) rect->SetSizeWithCurrentAnchors(true, 0);
  }
  // Set even when there is no bar. The release store pairs with the acquire load in Inited, so a
  // thread that sees true also sees fullSize.
  inited.store(true, std::memory_order_release);
}

void LoadingProgress::Apply(LoadingView* view, float p) const {
  if (!view) return;
  // With a full width of 400, p = 0.25 gives width 100 and "25%"; p = 0 gives width 20 on a hidden
  // bar and "0%". Values above 1 are not clamped.
  if (engine::Image* bar = view->progressBar.Get()) {
    bar->gameObject().SetActive(p >= kMinShown);
    if (engine::RectTransform* rect = RectOf(bar)) rect->SetSizeWithCurrentAnchors(true, fullSize.x * std::max(p, kMinShown));
  }
  if (view->txtProgress) view->txtProgress->SetText(Format("{0}%", static_cast<int>(p * 100)));
}
