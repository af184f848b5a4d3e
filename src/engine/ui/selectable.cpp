/*
 * Turns pointer events and the interactable switch into one of four states shown on a target
 * graphic. The pointer handlers only set the two pointer flags and call RefreshState, which works
 * the state out afresh and hands it to the virtual DoStateTransition. The flags are kept even
 * while the control is not interactable, because CurrentState tests that first. Disabling clears
 * the flags and the shown look; enabling shows the current state again.
 */
#include "engine/ui/selectable.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  RefreshState();
}

// Walks from this object up through its parents. A disabled CanvasGroup is skipped whole, its
// ignore flag included; an enabled one with IgnoreParentGroups ends the walk, but only after its
// own Interactable has been checked.
bool Selectable::IsInteractable() const {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  for (const GameObject* o = &gameObject(); o; o = o->Parent()) {
    auto* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->Enabled()) continue;
    if (!group->Interactable()) return false;
    if (group->IgnoreParentGroups()) break;
  }
  return true;
}

Selectable::SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // A press that slides off shows Normal, and Pressed again if the pointer comes back before
  // release.
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }

void Selectable::OnPointerDown(PointerEventData& data) {
  pointerDown_ = true;
  // A press counts as inside even when no enter event came first; otherwise Pressed would not
  // show.
  pointerInside_ = true;
  RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& data) {
  pointerDown_ = false;
  RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData& data) {
  pointerInside_ = true;
  RefreshState();
}

void Selectable::OnPointerExit(PointerEventData& data) {
  pointerInside_ = false;
  RefreshState();
}

void Selectable::RefreshState(bool instant) { DoStateTransition(CurrentState(), instant); }

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  (void)instant;  // tints and swaps show at once
  Graphic* target = targetGraphic_.Get();
  if (!target) return;
  if (transition_ == Transition::ColorTint) {
    // Indexed by SelectionState, so the order must match the enum: Pressed is 2 and picks the
    // third entry.
    const Color* tint[] = {&colors_.normal, &colors_.highlighted, &colors_.pressed, &colors_.disabled};
    target->SetTint(*tint[static_cast<int>(state)]);
  } else if (transition_ == Transition::SpriteSwap) {
    if (auto* image = dynamic_cast<Image*>(target)) {
      // Normal has no sprite of its own; its null entry removes the override.
      const std::shared_ptr<Sprite>* swap[] = {nullptr, &sprites_.highlighted, &sprites_.pressed, &sprites_.disabled};
      const std::shared_ptr<Sprite>* s = swap[static_cast<int>(state)];
      image->SetOverrideSprite(s ? *s : nullptr);
    }
  }
}

void Selectable::InstantClearState() {
  pointerDown_ = pointerInside_ = false;
  if (transition_ == Transition::SpriteSwap)
    if (auto* image = dynamic_cast<Image*>(targetGraphic_.Get())) image->SetOverrideSprite(nullptr);
  if (transition_ == Transition::ColorTint)
    if (Graphic* target = targetGraphic_.Get()) target->SetTint(Color::White());
}

void Selectable::OnEnabled() { RefreshState(true); }

void Selectable::OnDisabled() { InstantClearState(); }

void Selectable::VisitFields(Fields& fields) {
  fields.Value("interactable", interactable_);
  fields.Value("transition", transition_);
  fields.Value("targetGraphic", targetGraphic_);
  fields.Value("normalColor", colors_.normal);
  fields.Value("highlightedColor", colors_.highlighted);
  fields.Value("pressedColor", colors_.pressed);
  fields.Value("disabledColor", colors_.disabled);
  fields.Value("highlightedSprite", highlightedSprite_);
  fields.Value("pressedSprite", pressedSprite_);
  fields.Value("disabledSprite", disabledSprite_);
  if (fields.IsReading()) {
    // Only the paths are stored as fields, so the sprites are loaded from them once all three are
    // read.
    auto load = [](const std::string& path) { return path.empty() ? nullptr : Sprites::Get().Load(path); };
    sprites_ = {load(highlightedSprite_), load(pressedSprite_), load(disabledSprite_)};
  }
}

}  // namespace engine
