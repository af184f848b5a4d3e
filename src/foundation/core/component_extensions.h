// VComponentExtensions::Make: attaches a controller component to a view's object, once.
#pragma once

#include "engine/core/game_object.h"

class ViewBase;

class IViewController {
 public:
  virtual ~IViewController() = default;
  virtual void SetView(ViewBase* view) = 0;
};

namespace VComponentExtensions {

// The C already on the view's object, or a new one bound to the view when it is a controller.
template <class C, class View>
C* Make(View* view) {
  engine::GameObject& object = view->gameObject();
  if (C* existing = object.template GetComponent<C>()) return existing;
  C* controller = object.template AddComponent<C>();
  if (auto* bindable = dynamic_cast<IViewController*>(controller)) bindable->SetView(view);
  return controller;
}

template <class C, class Unused, class View>
C* Make(Unused*, View* view) {
  return Make<C>(view);
}

}  // namespace VComponentExtensions
