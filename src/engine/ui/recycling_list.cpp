/*
 * Turns the scroll position into a range of rows through a table of row tops, and moves row
 * holders between the visible set and a pool to match. Init and ChangeItemsCount go through
 * Rebuild, which measures every row, fixes the content height and forces a refill; Update and an
 * immediate ScrollTo refill only when the range has changed. Init has to come first, because
 * Rebuild uses the scroll view without checking for it.
 */
#include "engine/ui/recycling_list.h"

#include <algorithm>

#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/tween/ease.h"

namespace engine {

void ItemViewsHolder::Init(const RectTransform& prefab, RectTransform& parent, int index) {
  GameObject* copy = Instantiate(prefab.gameObject(), &parent.gameObject());
  copy->SetActive(true);
  root = dynamic_cast<RectTransform*>(&copy->transform());
  ItemIndex = index;
  // Runs last, so a subclass finds root and ItemIndex already set when it collects its views.
  CollectViews();
}

RecyclingListAdapter::~RecyclingListAdapter() = default;

void RecyclingListAdapter::Init(ScrollRect& scrollView, RecyclingListParams& params) {
  scrollRef_ = &scrollView;
  // Only the address is kept, so the caller's params must stay alive while the adapter uses them.
  // ChangeItemsCount also writes the new count back into them.
  params_ = &params;
  if (RectTransform* prefab = params.itemPrefab.Get()) prefab->gameObject().SetActive(false);
  if (RectTransform* content = scrollView.Content()) {
    // With anchors and pivot at the top, the content's anchored y equals the distance scrolled
    // down, which ContentY and the range search depend on.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
  }
  count_ = std::max(0, params.NumberOfItems);
  Rebuild();
}

void RecyclingListAdapter::ChangeItemsCount(int count) {
  if (!scrollRef_) return;
  count_ = std::max(0, count);
  if (params_) params_->NumberOfItems = count_;
  Rebuild();
}

void RecyclingListAdapter::Rebuild() {
  // The extra entry gives the last row an end, so offsets_[i + 1] is valid for each row.
  offsets_.assign(static_cast<size_t>(count_) + 1, 0);
  float y = params_ ? params_->paddingTop : 0;
  float spacing = params_ ? params_->spacing : 0;
  for (int i = 0; i < count_; ++i) {
    offsets_[i] = y;
    // Negative heights count as zero, and spacing goes only between rows. Top padding 10, spacing
    // 5 and heights 50 and 30 put the rows at 10 and 65, and the second ends at 95.
    y += std::max(0.f, ItemHeight(i)) + (i + 1 < count_ ? spacing : 0);
  }
  offsets_[count_] = y + (params_ ? params_->paddingBottom : 0);
  if (RectTransform* content = scrollRef_->Content()) content->SetSizeDelta({0, offsets_[count_]});
  // A shorter list may leave the old position past the end, so it is clamped before the visible
  // range is worked out.
  SetContentY(std::clamp(ContentY(), 0.f, MaxContentY()));
  Refill(true);
}

float RecyclingListAdapter::ViewportHeight() const {
  RectTransform* view = scrollRef_ ? scrollRef_->Viewport() : nullptr;
  return view ? view->Size().y : 0;
}

float RecyclingListAdapter::ContentY() const {
  RectTransform* content = scrollRef_ ? scrollRef_->Content() : nullptr;
  return content ? content->AnchoredPosition().y : 0;
}

void RecyclingListAdapter::SetContentY(float y) {
  if (RectTransform* content = scrollRef_->Content()) content->SetAnchoredPosition({content->AnchoredPosition().x, y});
}

float RecyclingListAdapter::MaxContentY() const {
  return std::max(0.f, (offsets_.empty() ? 0 : offsets_.back()) - ViewportHeight());
}

void RecyclingListAdapter::Place(ItemViewsHolder& holder) {
  RectTransform* r = holder.root.Get();
  if (!r) return;
  int i = holder.ItemIndex;
  r->SetAnchorMin({0, 1});
  r->SetAnchorMax({1, 1});
  r->SetPivot({0.5f, 1});
  r->SetSizeDelta({0, offsets_[i + 1] - offsets_[i] - (i + 1 < count_ && params_ ? params_->spacing : 0)});
  r->SetAnchoredPosition({0, -offsets_[i]});
}

void RecyclingListAdapter::Refill(bool force) {
  int first = 0, last = -1;
  if (count_ > 0) {
    float top = ContentY(), bottom = top + ViewportHeight();
    // Rows whose span [offset_i, offset_i+1) meets [top, bottom].
    first = static_cast<int>(std::upper_bound(offsets_.begin(), offsets_.begin() + count_, top) - offsets_.begin()) - 1;
    // When the view's top lies in the padding above row 0 the search gives -1, hence the clamp.
    // With row tops 10, 65 and 120, a view top of 70 gives row 1.
    first = std::clamp(first, 0, count_ - 1);
    // Finds the last row starting above the view's bottom edge; a row starting exactly on it is
    // left out.
    last = static_cast<int>(std::lower_bound(offsets_.begin(), offsets_.begin() + count_, bottom) - offsets_.begin()) - 1;
    last = std::clamp(last, first, count_ - 1);
  }
  // The usual case for a frame without scrolling: the same rows stay in place and nothing is
  // filled again.
  if (!force && first == first_ && last == last_) return;
  first_ = first;
  last_ = last;
  // Holders of rows that stay keep their views; the others go to the pool.
  std::vector<std::unique_ptr<ItemViewsHolder>> keep;
  for (auto& h : visible_) {
    // A forced refill keeps no holder, since row count, heights or contents may have changed even
    // where the index is the same.
    bool stays = !force && h->ItemIndex >= first && h->ItemIndex <= last;
    if (stays) {
      keep.push_back(std::move(h));
    } else {
      if (RectTransform* r = h->root.Get()) r->gameObject().SetActive(false);
      pool_.push_back(std::move(h));
    }
  }
  visible_.clear();
  for (int i = first; i <= last; ++i) {
    // Entries already moved out of keep are null, so the pointer is tested before its index is
    // read.
    auto it = std::find_if(keep.begin(), keep.end(), [i](const auto& h) { return h && h->ItemIndex == i; });
    if (it != keep.end()) {
      visible_.push_back(std::move(*it));
      continue;
    }
    std::unique_ptr<ItemViewsHolder> holder;
    if (!pool_.empty()) {
      holder = std::move(pool_.back());
      pool_.pop_back();
      // Set before Place and UpdateViewsHolder, which both work from the holder's index.
      holder->ItemIndex = i;
      if (RectTransform* r = holder->root.Get()) r->gameObject().SetActive(true);
    } else {
      holder = CreateViewsHolder(i);
      // A null holder leaves the row out of the visible set.
      if (!holder) continue;
      ++created_;
      holder->ItemIndex = i;
    }
    Place(*holder);
    UpdateViewsHolder(*holder);
    visible_.push_back(std::move(holder));
  }
}

void RecyclingListAdapter::ScrollTo(int index, float viewportOffset, float itemPivot, float duration) {
  if (!scrollRef_ || index < 0 || index >= count_) return;
  float itemY = offsets_[index] + (offsets_[index + 1] - offsets_[index]) * itemPivot;
  // A row spanning 400 to 500, with item pivot and viewport offset both 0.5 in a 300 high view,
  // gives 450 - 150 = 300.
  float target = std::clamp(itemY - ViewportHeight() * viewportOffset, 0.f, MaxContentY());
  scrollRef_->StopMovement();
  if (duration <= 0) {
    smooth_.active = false;
    SetContentY(target);
    Refill(false);
    return;
  }
  smooth_ = {true, ContentY(), target, 0, duration};
}

ItemViewsHolder* RecyclingListAdapter::GetItemViewsHolderIfVisible(int index) const {
  for (const auto& h : visible_)
    if (h->ItemIndex == index) return h.get();
  return nullptr;
}

void RecyclingListAdapter::Update(float deltaTime) {
  if (!scrollRef_) return;
  if (smooth_.active) {
    if (scrollRef_->IsDragging()) {
      // The user's drag wins over the animation, which is dropped and not resumed.
      smooth_.active = false;
    } else {
      smooth_.elapsed += deltaTime;
      // Capped at 1 so a long last frame lands on the target and does not run past it.
      float t = std::min(1.f, smooth_.elapsed / smooth_.duration);
      SetContentY(smooth_.from + (smooth_.to - smooth_.from) * Evaluate(Ease::OutCubic, t));
      scrollRef_->StopMovement();
      if (t >= 1) smooth_.active = false;
    }
  }
  // Runs without an animation too, so that scrolling done by the scroll view itself also brings in
  // new rows.
  Refill(false);
}

// Destroys the row objects, pooled ones included, and drops the scroll view, after which Update,
// ScrollTo and ChangeItemsCount return at once.
void RecyclingListAdapter::Dispose() {
  for (auto* list : {&visible_, &pool_})
    for (auto& h : *list)
      if (RectTransform* r = h->root.Get()) Destroy(&r->gameObject());
  visible_.clear();
  pool_.clear();
  scrollRef_.Reset();
}

}  // namespace engine
