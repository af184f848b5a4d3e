/*
 * Three ways of showing which page is current. The dots and the icon row grow by copying a first
 * element and then switch children or sprites by index. The carousel gathers its enabled pages
 * into a list, and both its timer and its swipes go through one move step. That step places the
 * next page beside the present one, slides the content there, then updates the dots and restarts
 * the timer.
 */
#include "ui/widgets/page_widgets.h"

#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"

namespace {

void ShowChild(engine::GameObject& parent, std::string_view name, bool on) {
  if (engine::GameObject* child = parent.FindChild(name)) child->SetActive(on);
}

}  // namespace

engine::GameObject* ScrollDotsView::Template() const {
  return gameObject().ChildCount() > 0 ? gameObject().Child(0) : nullptr;
}

// Adds copies to whatever children exist, so a second call needs `Clear` first or the dots pile
// up.
void ScrollDotsView::Init(int dots, bool limitLength) {
  engine::GameObject* dot = Template();
  auto* own = dynamic_cast<engine::RectTransform*>(&transform());
  if (limitLength && dot && own && dots > 0) {
    auto* dotRect = dynamic_cast<engine::RectTransform*>(&dot->transform());
    // The template is shrunk before it is copied, so the copies take its size. A width of 300 for
    // 10 dots gives 30, and a 40 wide template becomes 30 by 30.
    float fit = own->Size().x / static_cast<float>(dots);
    if (dotRect && dotRect->Size().x > fit) dotRect->SetSizeDelta({fit, fit});
  }
  count = dots;
  if (!dot) return;
  // Starts at 1 because the template itself is the first dot.
  for (int i = 1; i < dots; ++i) engine::Instantiate(*dot, &gameObject());
}

void ScrollDotsView::ScrollTo(int to) {
  // Only the dots that exist: a count above the children (or an unknown page) leaves the rest alone.
  int n = std::min(count, gameObject().ChildCount());
  for (int i = 0; i < n; ++i) {
    engine::GameObject* dot = gameObject().Child(i);
    // A page outside the visited dots matches no index, so they all show "off".
    ShowChild(*dot, "on", i == to);
    ShowChild(*dot, "off", i != to);
  }
}

void ScrollDotsView::Clear() {
  // Runs backwards so that removing a child cannot shift those still to be visited, and stops
  // before the template at 0.
  for (int i = gameObject().ChildCount() - 1; i >= 1; --i) engine::Destroy(gameObject().Child(i));
}

void VPageIndicator::OnCreated() {
  _layout = GetComponent<engine::HorizontalLayoutGroup>();
  if (_layout) _layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  _iconList.clear();
  if (engine::Image* icon = _icon.Get()) {
    // The original icon takes slot 0, matching the starting count of 1, so `SetCount` only copies
    // from the second icon on.
    _iconList.push_back(icon);
    icon->SetSprite(_disableSprite);
  }
}

void VPageIndicator::SetCount(int value) {
  if (value == _count || value < 0) return;
  _count = value;
  // Surplus icons are hidden, not destroyed: going from 5 to 3 hides two, and going back to 5
  // shows them again without new copies.
  for (int i = 0; i < static_cast<int>(_iconList.size()); ++i)
    if (engine::Image* icon = _iconList[i].Get()) icon->gameObject().SetActive(i < value);
  engine::Image* original = _icon.Get();
  while (original && static_cast<int>(_iconList.size()) < value) {
    engine::GameObject* copy = engine::Instantiate(original->gameObject(), &gameObject());
    copy->SetActive(true);
    auto* image = copy->GetComponent<engine::Image>();
    // The original may be showing the enabled sprite at this moment, so the copy is reset.
    if (image) image->SetSprite(_disableSprite);
    // Added even when null: the list has to grow each round for the loop to end.
    _iconList.push_back(image);
  }
}

void VPageIndicator::SetIndex(int value) {
  if (value < 0 || value >= static_cast<int>(_iconList.size())) return;
  // The old icon is reset before the new one is lit, so choosing the same index again leaves it
  // lit.
  if (_index >= 0 && _index < static_cast<int>(_iconList.size()))
    if (engine::Image* old = _iconList[_index].Get()) old->SetSprite(_disableSprite);
  _index = value;
  if (engine::Image* now = _iconList[_index].Get()) now->SetSprite(_enableSprite);
}

void SwitchViewAnimation::OnStart() {
  switchTime = 5;
  positionIndex = 0;
  // Page placement and slide distance use this size, which is zero until the start has run.
  if (content) ScreenSize = content->Size();
}

// Rebuilds the list of enabled pages, and later indexes refer to that list: flags true, false,
// true give two pages, with index 1 meaning the third entry of `contentTrans`.
void SwitchViewAnimation::Init(const std::vector<bool>& pageSt) {
  enableContents.clear();
  for (size_t i = 0; i < contentTrans.size(); ++i) {
    engine::RectTransform* page = contentTrans[i].Get();
    if (!page) continue;
    bool on = i < pageSt.size() && pageSt[i];
    page->gameObject().SetActive(on);
    if (!on) continue;
    // Called while the list is still being filled, so an item must not rely on `PageCount` or
    // `EnabledContents` here.
    if (auto* item = page->GetComponent<VPageViewItem>()) item->Init(*this);
    enableContents.push_back(page);
  }
  pageCount = static_cast<int>(enableContents.size());
  // A single page shows no dots, as there is nothing to turn to.
  for (size_t i = 0; i < dianArray.size(); ++i)
    if (engine::GameObject* dot = dianArray[i].Get()) dot->SetActive(pageCount >= 2 && static_cast<int>(i) < pageCount);
  if (pageCount >= 1) {
    currentIndex = positionIndex = 0;
    if (content) content->SetAnchoredPosition({0, 0});
    for (int i = 0; i < pageCount; ++i) {
      engine::RectTransform* page = enableContents[i].Get();
      page->SetAnchoredPosition({0, 0});
      page->gameObject().SetActive(i == currentIndex);
    }
  }
  UpdateDots();
}

void SwitchViewAnimation::OnUpdate() {
  if (mIsDraging || pageCount < 2) return;
  increment += engine::Time::DeltaTime();
  if (increment > switchTime) {
    increment -= switchTime;
    MoveLeft();
  }
}

void SwitchViewAnimation::OnBeginDrag(engine::PointerEventData& data) {
  if (data.button != 0) return;
  DragPosition = data.position;
  mIsDraging = true;
}

void SwitchViewAnimation::OnEndDrag(engine::PointerEventData& data) {
  if (data.button != 0) return;
  // Cleared before the page check, so the automatic turning cannot stay paused after a drag.
  mIsDraging = false;
  if (pageCount < 2) return;
  float dx = data.position.x - DragPosition.x;
  // A drag of 20 units or less either way turns no page; -21 goes to the next one and 21 to the
  // previous one.
  if (dx < -20) {
    MoveLeft();
  } else if (dx > 20) {
    MoveRight();
  }
}

void SwitchViewAnimation::MoveLeft() { MoveTo(currentIndex + 1 >= pageCount ? 0 : currentIndex + 1, 1); }

void SwitchViewAnimation::MoveRight() { MoveTo(currentIndex - 1 < 0 ? pageCount - 1 : currentIndex - 1, -1); }

// `next` wraps round the pages while `positionIndex` keeps counting. With three pages, going on
// from page 2 in slot 2 puts page 0 in slot 3, so the content slides on in the same direction
// instead of running back.
void SwitchViewAnimation::MoveTo(int next, int step) {
  if (next < 0 || next >= pageCount) return;
  positionIndex += step;
  if (engine::RectTransform* page = enableContents[next].Get()) {
    page->SetAnchoredPosition({ScreenSize.x * static_cast<float>(positionIndex), 0});
    page->gameObject().SetActive(true);
  }
  currentIndex = next;
  if (engine::RectTransform* c = content.Get()) {
    // Ends a slide still under way, so that two tweens do not move the content at once; the new
    // one starts from wherever it stands.
    engine::Tweens::Kill(c);
    engine::Tweens::MoveLocalX(*c, -(ScreenSize.x * static_cast<float>(positionIndex)), SmoothTime, true);
  }
  UpdateDots();
}

void SwitchViewAnimation::UpdateDots() {
  // Dots beyond the array are skipped: a carousel may have fewer dots than pages.
  for (int i = 0; i < pageCount && i < static_cast<int>(dianArray.size()); ++i)
    if (engine::GameObject* dot = dianArray[i].Get())
      if (engine::GameObject* yes = dot->FindChild("yes")) yes->SetActive(pageCount >= 2 && i == currentIndex);
  // Each turn, by swipe or by timer, and each `Init` starts the waiting time afresh.
  increment = 0;
}
