// The parts of a screen that a tutorial step lends to its guide: a UI element (VIntroHighlight) moves
// into the guide's target layer above the dimming and comes back with its parent, sibling index, canvas
// order, layout group and button state as they were; VIntroVisible only switches an object for the step.
// Both live on the screens' templates; they know nothing of the guide that borrows them.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class LayoutGroup;
class RectTransform;
}  // namespace engine

// True when a bound step id names `stepId` without regard to case, or is "all" (any case).
bool IntroStepBindingMatches(const std::string& bound, const std::string& stepId);

class VIntroHighlight : public engine::Component {
 public:
  std::string BindIntroStep;
  int Index = 0;
  bool IsClickable = true;
  bool OnIntroTop = false;
  bool NeedPlaceHolder = false;

  engine::RectTransform* CachedRectTransform();
  // Moves the element under `tempRoot`, keeping its place on screen.
  void BorrowTo(engine::RectTransform& tempRoot);
  // Back under its former parent; destroyed (with an error line) when that parent is gone.
  void ReturnBack();
  bool IsBorrowed() const { return borrowed; }

  void VisitFields(engine::Fields& fields) override;
  void OnCreated() override { Cache(); }

 private:
  void Cache();

  bool cached = false;
  bool borrowed = false;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::GameObject> _originParent;
  int _originIndex = 0;
  engine::Ref<engine::Button> _btn;
  bool _originBtn = false;
  engine::Ref<engine::LayoutGroup> _groupInParent;
  bool _originGroupState = false;
  engine::Ref<engine::Canvas> _canvas;
  int _sortingOrder = -1;
};

class VIntroVisible : public engine::Component {
 public:
  std::string BindIntroStep;
  bool VisibleInIntroTrigger = true;

  void VisitFields(engine::Fields& fields) override;
};
