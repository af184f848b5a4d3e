// Toggle: an on/off control. A click flips it and tells the value listeners; its graphic (the check
// mark) shows while on. Subclasses may show the two states their own way (PlayEffect), for example by
// swapping sprites.
#pragma once

#include <functional>

#include "engine/core/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  Graphic* GetGraphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* g);

  int AddValueChangedListener(std::function<void(bool)> listener) { return onValueChanged_.Add(std::move(listener)); }
  void RemoveValueChangedListener(int id) { onValueChanged_.Remove(id); }

  void OnPointerClick(PointerEventData& data) override;
  void VisitFields(Fields& fields) override;
  void OnEnabled() override;

 protected:
  // Shows the on/off state on the graphic (fully shown or hidden).
  virtual void PlayEffect(bool instant);

 private:
  bool isOn_ = false;
  Ref<Graphic> graphic_;
  ListenerList<bool> onValueChanged_;
};

}  // namespace engine
