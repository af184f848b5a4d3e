// PageSnapScroller: turns a horizontal scroll view whose content holds pages of the viewport's width
// into a pager. When a drag ends it glides to the nearest page (or the next one in the direction of a
// quick swipe) and reports the page it settled on; it reports page 0 when it starts. NextScreen and
// PreviousScreen glide one page on; JumpToScreen moves at once.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

class PageSnapScroller : public engine::Component {
 public:
  float snapSeconds = 0.25f;
  float swipeSpeed = 400;  // content units per second that count as a swipe to the next page

  void AddPageListener(std::function<void(int page)> listener) { listeners_.push_back(std::move(listener)); }
  void ClearPageListeners() { listeners_.clear(); }
  // Told when the player starts dragging the pages (once per drag).
  void AddBeginDragListener(std::function<void()> listener) { beginDrag_.push_back(std::move(listener)); }
  int CurrentPage() const { return page_; }
  int PageCount() const;
  void NextScreen() { GoToScreen(page_ + 1); }
  void PreviousScreen() { GoToScreen(page_ - 1); }
  void GoToScreen(int page);
  // The same without the glide: the content stands on the page at once.
  void JumpToScreen(int page);

  void VisitFields(engine::Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::ScrollRect* Scroll() const { return gameObject().GetComponent<engine::ScrollRect>(); }
  float PageWidth() const;
  // Stops any move and clamps `page`; the content, or none without pages.
  engine::RectTransform* StopForPage(int& page);
  void Report(int page);

  std::vector<std::function<void(int)>> listeners_;
  std::vector<std::function<void()>> beginDrag_;
  engine::TweenHandle glide_;
  int page_ = 0;
  bool wasDragging_ = false;
};
