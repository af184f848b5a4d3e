// Button: click listeners and the interactable switch. A completed tap on an interactable, live button
// calls its listeners in the order they were added; a listener may remove itself or others during the call.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  // Listeners
  int AddClickListener(std::function<void()> listener);
  void RemoveClickListener(int id);
  void RemoveAllClickListeners();
  int ClickListenerCount() const;

  // What a completed tap does: nothing unless live and interactable.
  void Click();
  void OnPointerClick(PointerEventData& data) override;

 private:
  struct Listener {
    int id;
    std::function<void()> call;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
