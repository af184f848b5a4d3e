// Page widgets: dots that mark the current page, a row of page icons, and the page carousel that
// turns its pages by swipe and every five seconds.
#pragma once

namespace engine {
class Fields;
}  // namespace engine

#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "foundation/core/component_base.h"

// Dots are the children of this object; the first is the template, and each dot has children "on"
// and "off".
class ScrollDotsView : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  int count = 0;

  void Init(int count, bool limitLength);
  void ScrollTo(int to);
  void Clear();

 private:
  engine::GameObject* Template() const;
};

class VPageIndicator : public VComponentBase {
 public:
  engine::Ref<engine::Image> _icon;
  std::shared_ptr<engine::Sprite> _enableSprite;
  std::shared_ptr<engine::Sprite> _disableSprite;

  int count() const { return _count; }
  void SetCount(int value);
  int index() const { return _index; }
  // An index outside the icons changes nothing.
  void SetIndex(int value);
  const std::vector<engine::Ref<engine::Image>>& Icons() const { return _iconList; }

  void OnCreated() override;

 private:
  int _count = 1;
  int _index = 0;
  std::vector<engine::Ref<engine::Image>> _iconList;
  engine::Ref<engine::HorizontalLayoutGroup> _layout;
};

class SwitchViewAnimation;

class VPageViewItem : public VComponentBase {
 public:
  virtual void Init(SwitchViewAnimation& pageHolder) {}
};

class SwitchViewAnimation : public VComponentBase,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler,
                            public engine::IEndDragHandler {
 public:
  void VisitFields(engine::Fields& fields) override;
  // Scene
  engine::Ref<engine::RectTransform> content;
  std::vector<engine::Ref<engine::RectTransform>> contentTrans;
  std::vector<engine::Ref<engine::GameObject>> dianArray;
  float SmoothTime = 0.5f;

  // Use
  // One flag per page of contentTrans; pages without a true flag stay hidden.
  void Init(const std::vector<bool>& pageSt);
  void ResetAutoScroll() { increment = 0; }

  int CurrentIndex() const { return currentIndex; }
  int PositionIndex() const { return positionIndex; }
  int PageCount() const { return pageCount; }
  const std::vector<engine::Ref<engine::RectTransform>>& EnabledContents() const { return enableContents; }

  void OnStart() override;
  void OnUpdate() override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override {}
  void OnEndDrag(engine::PointerEventData& data) override;

 private:
  void MoveLeft();
  void MoveRight();
  void MoveTo(int next, int step);
  void UpdateDots();

  std::vector<engine::Ref<engine::RectTransform>> enableContents;
  float switchTime = 5;
  float increment = 0;
  bool mIsDraging = false;
  int currentIndex = 0;
  int positionIndex = 0;
  int pageCount = 0;
  engine::Vector2 ScreenSize{};
  engine::Vector2 DragPosition{};
};
