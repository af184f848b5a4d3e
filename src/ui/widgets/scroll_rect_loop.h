// VScrollRectLoop: the recycling list as screens use it: a row template, a count and up to four
// callbacks (make a row's views, fill them, and the row's height and width when rows differ).
#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

class VItemViewsHolder : public engine::ItemViewsHolder {};

// The list's parameters: the row template and the row count, besides padding and spacing.
class VParams : public engine::RecyclingListParams {};

class VScrollRectLoop;

class VScrollRectAdapter : public engine::RecyclingListAdapter {
 public:
  using OnCreateItem = std::function<std::unique_ptr<VItemViewsHolder>(int index)>;
  using OnUpdateViewsHolder = std::function<void(VItemViewsHolder& holder)>;
  using GetItemSize = std::function<float(int index)>;

  OnCreateItem CreateItem;
  OnUpdateViewsHolder FillItem;
  GetItemSize GetHeight;
  GetItemSize GetWidth;

  float ItemHeight(int index) override;
  float ItemWidth(int index) override;
  std::unique_ptr<engine::ItemViewsHolder> CreateViewsHolder(int index) override;
  void UpdateViewsHolder(engine::ItemViewsHolder& holder) override;
};

class VScrollRectLoop : public engine::Component {
 public:
  VParams adapterParams;
  std::unique_ptr<VScrollRectAdapter> adapter;

  void Init(int count, engine::RectTransform* itemTemplate, VScrollRectAdapter::OnCreateItem createItem = nullptr,
            VScrollRectAdapter::OnUpdateViewsHolder fillItem = nullptr, VScrollRectAdapter::GetItemSize getHeight = nullptr,
            VScrollRectAdapter::GetItemSize getWidth = nullptr);
  void Refresh(int count);
  // The row's centre to the viewport's centre, at once or over 1 s; a row outside the list does nothing.
  void ScrollTo(int index, bool immediately);
  VItemViewsHolder* GetItemViewsHolder(int index) const;

  void OnLateUpdate() override;
  void OnDestroyed() override;
};
