/*
 * Watches the scroll view's drag state each frame and, on release, turns the content's offset into
 * a page number. Glides and jumps share one preparation step that stops movement and clamps the
 * page. Both end in one reporting step, which stores the page and tells the listeners; a glide
 * reaches it only on completion, so the current page stays the old one until then.
 */
#include "ui/widgets/page_snap_scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/tween/tweens.h"

int PageSnapScroller::PageCount() const {
  engine::ScrollRect* scroll = Scroll();
  engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
  if (!content) return 0;
  int pages = 0;
  // Inactive children are not pages, so hiding one lowers the highest page that can be reached.
  for (int i = 0; i < content->gameObject().ChildCount(); ++i)
    if (content->gameObject().Child(i)->ActiveSelf()) ++pages;
  return pages;
}

float PageSnapScroller::PageWidth() const {
  engine::ScrollRect* scroll = Scroll();
  engine::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
  return viewport ? viewport->Size().x : 0;
}

engine::RectTransform* PageSnapScroller::StopForPage(int& page) {
  engine::ScrollRect* scroll = Scroll();
  engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
  const int count = PageCount();
  if (!content || count == 0) return nullptr;
  // The caller's variable is changed, so it goes on with the clamped page. The count is at least 1
  // here, which keeps the range valid.
  page = std::clamp(page, 0, count - 1);
  scroll->StopMovement();
  glide_.Kill();
  return content;
}

void PageSnapScroller::GoToScreen(int page) {
  engine::RectTransform* content = StopForPage(page);
  if (!content) return;
  engine::Ref<PageSnapScroller> self(this);
  // Page 2 at width 1080 lies at x = -2160. The callback holds a reference rather than `this`,
  // because the component may be gone when the glide ends.
  glide_ = engine::Tweens::MoveAnchoredX(*content, -page * PageWidth(), snapSeconds).OnComplete([self, page] {
    if (PageSnapScroller* s = self.Get()) s->Report(page);
  });
}

void PageSnapScroller::JumpToScreen(int page) {
  engine::RectTransform* content = StopForPage(page);
  if (!content) return;
  content->SetAnchoredPosition({-page * PageWidth(), content->AnchoredPosition().y});
  Report(page);
}

void PageSnapScroller::Report(int page) {
  if (page == page_) return;
  // Stored before the calls, so `CurrentPage` is already right inside a listener. The list is
  // copied so that a listener may add or clear listeners.
  page_ = page;
  std::vector<std::function<void(int)>> listeners = listeners_;
  for (const auto& listener : listeners) listener(page);
}

void PageSnapScroller::OnStart() {
  // Calls the listeners directly, since `Report` would stay silent for a page equal to `page_`.
  std::vector<std::function<void(int)>> listeners = listeners_;
  for (const auto& listener : listeners) listener(page_);
}

void PageSnapScroller::OnUpdate() {
  engine::ScrollRect* scroll = Scroll();
  if (!scroll) return;
  const bool dragging = scroll->IsDragging();
  if (!wasDragging_ && dragging) {
    std::vector<std::function<void()>> begun = beginDrag_;
    for (const auto& listener : begun) listener();
  }
  if (wasDragging_ && !dragging) {
    engine::RectTransform* content = scroll->Content();
    const float width = PageWidth();
    if (content && width > 0) {
      // With width 1000 and content at x = -1300, `at` is 1.3. A slow release rounds to page 1, a
      // speed of -500 goes up to 2 and +500 goes down to 1. Results outside the pages are clamped
      // in `GoToScreen`.
      const float at = -content->AnchoredPosition().x / width;
      const float speed = scroll->Velocity().x;
      int target = static_cast<int>(std::lround(at));
      if (speed < -swipeSpeed) target = static_cast<int>(std::ceil(at));
      else if (speed > swipeSpeed) target = static_cast<int>(std::floor(at));
      GoToScreen(target);
    }
  }
  wasDragging_ = dragging;
}

void PageSnapScroller::VisitFields(engine::Fields& f) {
  f.Value("snapSeconds", snapSeconds);
  f.Value("swipeSpeed", swipeSpeed);
}
