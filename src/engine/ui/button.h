// Button: click listeners and the interactable switch. A tap on an interactable, live button calls
// its listeners in the order they were added; a listener may remove itself or others during the call.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Button : public Component {
 public:
  // Listeners
  int AddClickListener(std::function<void()> listener);
  void RemoveClickListener(int id);
  void RemoveAllClickListeners();
  int ClickListenerCount() const;

  // State
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }

  // What a completed tap does: nothing unless live and interactable.
  void Click();

  void VisitFields(Fields& fields) override;

 private:
  struct Listener {
    int id;
    std::function<void()> call;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
  bool interactable_ = true;
};

}  // namespace engine
