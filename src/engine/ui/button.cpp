#include "engine/ui/button.h"


namespace engine {

int Button::AddClickListener(std::function<void()> listener) {
  int id = nextId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Button::RemoveClickListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Button::RemoveAllClickListeners() { listeners_.clear(); }

int Button::ClickListenerCount() const { return static_cast<int>(listeners_.size()); }

void Button::Click() {
  if (!IsInteractable()) return;
  std::vector<Listener> snapshot = listeners_;
  Ref<Button> self(this);
  for (const Listener& l : snapshot) {
    if (!self) return;
    bool stillThere = false;
    for (const Listener& current : listeners_) stillThere |= current.id == l.id;
    if (stillThere && l.call) l.call();
  }
}

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button == 0) Click();
}

}  // namespace engine
