// Relative sorting orders: a UIOrder on a child canvas of an order owner (a dialog, the toast layer)
// keeps that canvas at the owner's order plus the canvas's own first order, so nested canvases stay above
// their dialog wherever the stack moves it.
#pragma once

#include <optional>

#include "engine/core/component.h"

namespace engine {
class Transform;
}

class IUIOrderAttachable {
 public:
  virtual ~IUIOrderAttachable() = default;
  virtual int SortingOrder() const = 0;
};

class UIOrder : public engine::Component {
 public:
  // Owner: the given one, else the nearest order owner among the parents (base order 0 without one).
  void Refresh(IUIOrderAttachable* owner = nullptr);
  // Refreshes every UIOrder under an active transform, inactive branches included; the owner passed on
  // is the single order owner found under it, none when there are several or none.
  static void RefreshUIOrder(engine::Transform& transform);
  void UpdateEditor() {}

  const std::optional<int>& OriginOrder() const { return originOrder; }
  void OnStart() override;

 private:
  std::optional<int> originOrder;
};
