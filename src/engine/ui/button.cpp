/*
 * Button 0 pointer clicks and direct calls share one interactable check.
 */
#include "engine/ui/button.h"


namespace engine {

void Button::Click() {
  if (IsInteractable()) onClick_.Invoke(*this);
}

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button == 0) Click();
}

}  // namespace engine
