/*
 * A change of state is written to isOn_ first and shown through the virtual PlayEffect second, so
 * an override always reads the new value.
 */
#include "engine/ui/toggle.h"

#include "engine/core/fields.h"
#include "engine/ui/graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  PlayEffect(false);
  // Comes last, so a listener that asks IsOn() or looks at the graphic finds both already changed.
  onValueChanged_.Invoke(*this, isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  PlayEffect(true);
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  PlayEffect(true);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button == 0 && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::PlayEffect(bool instant) {
  (void)instant;
  if (Graphic* g = graphic_.Get()) {
    Color tint = g->Tint();
    tint.a = isOn_ ? 1.f : 0.f;
    g->SetTint(tint);
  }
}

void Toggle::OnEnabled() {
  Selectable::OnEnabled();
  PlayEffect(true);
}

void Toggle::VisitFields(Fields& fields) {
  Selectable::VisitFields(fields);
  fields.Value("isOn", isOn_);
  fields.Value("graphic", graphic_);
}

}  // namespace engine
