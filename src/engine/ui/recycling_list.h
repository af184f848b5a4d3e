// RecyclingList: a vertical list over a scroll view that keeps views only for the rows in sight. Rows
// leaving the viewport go back to a pool and are filled again for the rows coming in, so a list of
// thousands of rows costs what its visible rows cost. Rows may differ in height; the content's height
// is their sum with spacing and padding. A row can be brought to the viewport at once or smoothly.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

struct RecyclingListParams {
  Ref<RectTransform> itemPrefab;  // copied for each views holder; stays hidden itself
  int NumberOfItems = 0;
  float paddingTop = 0;
  float paddingBottom = 0;
  float spacing = 0;
};

// The views of one row: its root (a copy of the prefab) and whatever a subclass collects from it.
class ItemViewsHolder {
 public:
  virtual ~ItemViewsHolder() = default;
  // Makes the root as a copy of `prefab` under `parent`, shown, for row `index`.
  void Init(const RectTransform& prefab, RectTransform& parent, int index);
  virtual void CollectViews() {}

  int ItemIndex = -1;
  Ref<RectTransform> root;
};

class RecyclingListAdapter {
 public:
  virtual ~RecyclingListAdapter();

  // The scroll view's content becomes the list's content (anchored to the top, stretched across).
  void Init(ScrollRect& scrollView, RecyclingListParams& params);
  bool IsInitialized() const { return static_cast<bool>(scrollRef_); }
  // Row count changes keep the scroll position (clamped) and refill the visible rows.
  void ChangeItemsCount(int count);
  int ItemsCount() const { return count_; }
  // Places row `index` so that its point at `itemPivot` (0 top .. 1 bottom) sits at `viewportOffset`
  // (0 top .. 1 bottom) of the viewport, clamped to the content; duration 0 moves at once.
  void ScrollTo(int index, float viewportOffset, float itemPivot, float duration);
  bool IsScrollingTo() const { return smooth_.active; }
  ItemViewsHolder* GetItemViewsHolderIfVisible(int index) const;
  int VisibleCount() const { return static_cast<int>(visible_.size()); }
  // Every holder made so far (visible or pooled): views are made only for rows in sight.
  int CreatedHolderCount() const { return created_; }
  // Keeps the visible rows in step with the scroll position; call once per frame.
  void Update(float deltaTime);
  void Dispose();

  virtual float ItemHeight(int index) = 0;
  virtual float ItemWidth(int index) = 0;
  virtual std::unique_ptr<ItemViewsHolder> CreateViewsHolder(int index) = 0;
  virtual void UpdateViewsHolder(ItemViewsHolder& holder) = 0;

 protected:
  RecyclingListParams* params_ = nullptr;

 private:
  void Rebuild();
  void Refill(bool force);
  float ViewportHeight() const;
  float ContentY() const;
  void SetContentY(float y);
  float MaxContentY() const;
  void Place(ItemViewsHolder& holder);

  Ref<ScrollRect> scrollRef_;
  int count_ = 0;
  std::vector<float> offsets_;  // top of each row from the content's top; one more: the content height
  std::vector<std::unique_ptr<ItemViewsHolder>> visible_;
  std::vector<std::unique_ptr<ItemViewsHolder>> pool_;
  int created_ = 0;
  int first_ = 0;
  int last_ = -1;
  struct Smooth {
    bool active = false;
    float from = 0, to = 0, elapsed = 0, duration = 0;
  } smooth_;
};

}  // namespace engine
