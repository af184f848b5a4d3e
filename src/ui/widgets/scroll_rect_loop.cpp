/*
 * Connects a recycling list to a row template and optional callbacks. The component owns the
 * adapter: Init builds it around the scroll view, late updates drive it, and destruction disposes
 * it. Row sizes and new rows come from the callbacks where given and otherwise from the template;
 * without a fill callback, rows are left as they were created.
 */
#include "ui/widgets/scroll_rect_loop.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"

float VScrollRectAdapter::ItemHeight(int index) {
  if (GetHeight) return GetHeight(index);
  engine::RectTransform* t = params_ ? params_->itemPrefab.Get() : nullptr;
  // The template's scale counts: 100 high at scale 0.8 gives 80. With no template the height is 0.
  return t ? t->Size().y * t->LocalScale().y : 0;
}

float VScrollRectAdapter::ItemWidth(int index) {
  if (GetWidth) return GetWidth(index);
  engine::RectTransform* t = params_ ? params_->itemPrefab.Get() : nullptr;
  return t ? t->Size().x * t->LocalScale().x : 0;
}

std::unique_ptr<engine::ItemViewsHolder> VScrollRectAdapter::CreateViewsHolder(int index) {
  if (CreateItem) return CreateItem(index);
  engine::RectTransform* t = params_ ? params_->itemPrefab.Get() : nullptr;
  engine::RectTransform* parent = nullptr;
  if (t && t->Parent()) parent = dynamic_cast<engine::RectTransform*>(t->Parent());
  // The template's parent is handed to the new row, so a template without a RectTransform parent
  // yields no row.
  if (!t || !parent) return nullptr;
  auto holder = std::make_unique<VItemViewsHolder>();
  holder->Init(*t, *parent, index);
  return holder;
}

void VScrollRectAdapter::UpdateViewsHolder(engine::ItemViewsHolder& holder) {
  // The cast holds because both ways of creating a row, CreateItem by its return type and the
  // template path, make a VItemViewsHolder.
  if (FillItem) FillItem(static_cast<VItemViewsHolder&>(holder));
}

void VScrollRectLoop::Init(int count, engine::RectTransform* itemTemplate, VScrollRectAdapter::OnCreateItem createItem,
                           VScrollRectAdapter::OnUpdateViewsHolder fillItem, VScrollRectAdapter::GetItemSize getHeight,
                           VScrollRectAdapter::GetItemSize getWidth) {
  // Brings pending layout up to date before the list takes sizes from the template and the scroll
  // view.
  engine::Canvas::ForceUpdateCanvases();
  adapterParams.NumberOfItems = count;
  // A null template is logged but does not stop the set-up; itemPrefab keeps the value it had.
  if (itemTemplate)
    adapterParams.itemPrefab = itemTemplate;
  else
    engine::Log::Error("must have a template");
  // Init may run again, and the old adapter must let go before a new one takes the same scroll
  // view.
  if (adapter) adapter->Dispose();
  adapter = std::make_unique<VScrollRectAdapter>();
  adapter->CreateItem = std::move(createItem);
  adapter->FillItem = std::move(fillItem);
  adapter->GetHeight = std::move(getHeight);
  adapter->GetWidth = std::move(getWidth);
  auto* scroll = GetComponent<engine::ScrollRect>();
  if (!scroll) {
    engine::Log::Error("[VScrollRectLoop] " + gameObject().Path() + " has no scroll view");
    return;
  }
  adapter->Init(*scroll, adapterParams);
  adapter->ChangeItemsCount(adapterParams.NumberOfItems);
}

void VScrollRectLoop::Refresh(int count) {
  adapterParams.NumberOfItems = count;
  if (adapter) adapter->ChangeItemsCount(count);
}

void VScrollRectLoop::ScrollTo(int index, bool immediately) {
  if (adapter) adapter->ScrollTo(index, 0.5f, 0.5f, immediately ? 0.f : 1.f);
}

VItemViewsHolder* VScrollRectLoop::GetItemViewsHolder(int index) const {
  // Null before Init and for a row that is not visible now, so callers have to check the result.
  return adapter ? static_cast<VItemViewsHolder*>(adapter->GetItemViewsHolderIfVisible(index)) : nullptr;
}

void VScrollRectLoop::OnLateUpdate() {
  if (adapter) adapter->Update(engine::Time::DeltaTime());
}

void VScrollRectLoop::OnDestroyed() {
  if (adapter) adapter->Dispose();
}
