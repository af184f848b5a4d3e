// Toggle: an on/off control. A click flips it and tells the value listeners; its graphic (the check
// mark) shows while on. Subclasses may show the two states their own way (PlayEffect), for example by
// swapping sprites.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  Graphic* GetGraphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* g);

  int AddValueChangedListener(std::function<void(bool)> listener);
  void RemoveValueChangedListener(int id);

  void OnPointerClick(PointerEventData& data) override;
  void VisitFields(Fields& fields) override;
  void OnEnabled() override;

 protected:
  // Shows the on/off state on the graphic (fully shown or hidden).
  virtual void PlayEffect(bool instant);

 private:
  void Notify();

  bool isOn_ = false;
  Ref<Graphic> graphic_;
  struct Listener {
    int id;
    std::function<void(bool)> call;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
