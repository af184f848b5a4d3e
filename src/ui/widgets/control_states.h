// Focus states of mutually exclusive controls: a ControlGroup keeps its members so that focusing one
// unfocuses the others (and unfocusing one focuses the others). ButtonState shows its focus on a
// button; EnabledState, attached to another state, switches components with that state's focus.
#pragma once

namespace engine {
class Fields;
}  // namespace engine

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/widgets/multicast.h"

class ControlGroup;

class UIControlState : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  struct State {
    std::shared_ptr<engine::Sprite> sprite;
    std::string text;  // text id
  };

  virtual bool Focus() const { return _focus; }
  virtual void SetFocus(bool focus);
  void FocusChanged(UIControlState* src);
  void GroupFocusChanged(UIControlState* src);

  // Scene
  engine::Ref<ControlGroup> _belongGroup;
  std::vector<engine::Ref<UIControlState>> _attachments;

 protected:
  virtual void OnFocusChanged(UIControlState* src) {}

  bool _focus = false;
};

class ButtonState : public UIControlState {
 public:
  void VisitFields(engine::Fields& fields) override;
  State _activeState;
  State _deactiveState;
  engine::Ref<engine::Text> _btnContent;
  engine::Ref<engine::Button> _btnTarget;
  widgets::Multicast<ButtonState&, bool> onActivate;

  void OnCreated() override;

 protected:
  void OnFocusChanged(UIControlState* src) override;
};

class EnabledState : public UIControlState {
 public:
  std::vector<engine::Ref<engine::Component>> _targets;
  std::vector<engine::Ref<engine::Component>> _antiTargets;

 protected:
  void OnFocusChanged(UIControlState* src) override;
};

class ControlGroup : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  bool AddNode(UIControlState* state);
  void ActiveChanged(UIControlState* src);
  const std::map<int, engine::Ref<UIControlState>>& Groups() const { return _groups; }

  engine::Ref<UIControlState> _defaultFocus;

  void OnCreated() override;

 private:
  std::map<int, engine::Ref<UIControlState>> _groups;
  std::vector<int> order_;  // instance ids in the order they joined
};
