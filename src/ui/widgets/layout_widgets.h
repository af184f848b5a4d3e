// Layout helpers: a scroll view's start position, layout groups that may include inactive children
// (and leave the cross axis alone), a per-child ignore switch, one-shot layout freezes and size
// copies, and a slider whose handle hides past a point.
#pragma once

namespace engine {
class Fields;
}  // namespace engine

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

class VScrollViewDefault : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  enum class Pos { TOP = 0, BOTTOM = 1 };
  Pos defaultPos = Pos::TOP;

  void OnCreated() override;
  void OnStart() override;

 private:
  static engine::Routine Hold(engine::Ref<VScrollViewDefault> self);
  void Apply();
};

class LayoutIgnorer : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  bool _ignoreLayout = false;
  // Only an inactive object that asks to be ignored is ignored.
  bool ignoreLayout() const { return !gameObject().ActiveSelf() && _ignoreLayout; }
};

// Children for the extended groups: direct children with a rect, active or (with includeDeactive)
// not, skipping those whose layout ignorers all report ignoreLayout.
std::vector<engine::RectTransform*> ExLayoutChildren(engine::GameObject& group, bool includeDeactive);

class ExHorizontalLayoutGroup : public engine::HorizontalLayoutGroup {
 public:
  void VisitFields(engine::Fields& fields) override;
  bool includeDeactive = false;
  bool calcYAxis = true;

  std::vector<engine::RectTransform*> RectChildren() override;

 protected:
  void SetLayout(const std::vector<engine::RectTransform*>& children, engine::Rect area) override;
};

class ExVerticalLayoutGroup : public engine::VerticalLayoutGroup {
 public:
  void VisitFields(engine::Fields& fields) override;
  bool includeDeactive = false;
  bool calcAlongAxis = false;

  std::vector<engine::RectTransform*> RectChildren() override;
  // The group's vertical size input, computed only with calcAlongAxis and then the way a row computes
  // its cross axis: the tallest child plus the padding, not the column's sum. Kept (0 at first) without it.
  void CalculateLayoutInputVertical();
  float PreferredHeight() const { return preferredHeight; }

 protected:
  void SetLayout(const std::vector<engine::RectTransform*>& children, engine::Rect area) override;

 private:
  float preferredHeight = 0;
};

class DisableLayoutGroup : public engine::Component {
 public:
  void OnStart() override;

 private:
  static engine::Routine DisableNextFrame(engine::Ref<DisableLayoutGroup> self);
};

class VSyncRectTranSize : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  enum class Type { Width = 0, Height = 1, Both = 2 };
  Type type = Type::Width;
  engine::Ref<engine::RectTransform> target;

  void OnStart() override;
};

class SliderAutoHideSideHandle : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  engine::Ref<engine::Slider> silder;
  float criticalPpoint = 0;

  void OnStart() override;
  void Refresh();

 private:
  void ShowHandle(float value);
};
