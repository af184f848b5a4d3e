// Small helpers that dialogs share: show or hide a referenced object, write a referenced
// text, and bind a button to a method of a dialog that may be gone by the time of the tap.
#pragma once

#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

template <class T>
void SetShown(const engine::Ref<T>& ref, bool shown) {
  if (T* target = ref.Get()) {
    if constexpr (std::is_same_v<T, engine::GameObject>) target->SetActive(shown);
    else target->gameObject().SetActive(shown);
  }
}

inline void SetText(const engine::Ref<engine::Text>& ref, std::string text) {
  if (engine::Text* t = ref.Get()) t->SetText(std::move(text));
}

// Replaces the button's listeners with one that calls `action` on the dialog while it lives.
template <class D, class F>
void OnButton(engine::Button* button, engine::Ref<D> dialog, F action) {
  if (!button) return;
  button->RemoveAllClickListeners();
  button->AddClickListener([dialog, action] {
    if (D* d = dialog.Get()) action(d);
  });
}
