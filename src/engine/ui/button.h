// Button: click listeners and the interactable switch. A completed tap on an interactable, live button
// calls its listeners in the order they were added; a listener may remove itself or others during the call.
#pragma once

#include <functional>

#include "engine/core/listener_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  // Listeners
  int AddClickListener(std::function<void()> listener) { return onClick_.Add(std::move(listener)); }
  void RemoveClickListener(int id) { onClick_.Remove(id); }
  void RemoveAllClickListeners() { onClick_.Clear(); }
  int ClickListenerCount() const { return onClick_.Count(); }

  // What a completed tap does: nothing unless live and interactable.
  void Click();
  void OnPointerClick(PointerEventData& data) override;

 private:
  ListenerList<> onClick_;
};

}  // namespace engine
