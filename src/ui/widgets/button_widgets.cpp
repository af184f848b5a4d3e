/*
 * Dresses buttons from a named style table, keeps a toggle's off sprite in step with its state,
 * and turns pointer input into press animations or repeated events. The toggle's overrides run the
 * engine's own step and then go through one sprite switch, so the shown sprite follows IsOn(). The
 * other helpers look up sibling components and skip what is absent.
 */
#include "ui/widgets/button_widgets.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "foundation/core/game_event_component.h"
#include "gamedata/record/user_data_events.h"

namespace {

// The first effect of exactly kind T (an outline is not a shadow here) on the object or below it.
template <class T>
T* FirstEffect(engine::GameObject& root) {
  for (T* effect : root.GetComponentsInChildren<T>(true))
    if (typeid(*effect) == typeid(T)) return effect;
  return nullptr;
}

}  // namespace

void Controlstyle::Apply(engine::Button& button, const std::string& style) const {
  for (const Style& s : Configs) {
    if (s.ID != style) continue;
    if (auto* image = button.GetComponent<engine::Image>()) image->SetSprite(s.Image);
    if (auto* outline = FirstEffect<engine::Outline>(button.gameObject())) {
      outline->SetEffectColor(s.Outline);
      outline->SetEffectDistance(s.OutlineDistance);
    }
    // The exact-type lookup keeps this step from landing on the outline coloured just above.
    if (auto* shadow = FirstEffect<engine::Shadow>(button.gameObject())) {
      shadow->SetEffectColor(s.Shadow);
      shadow->SetEffectDistance(s.ShadowDistance);
    }
    return;
  }
}

void ExToggle::OnCreated() {
  engine::Toggle::OnCreated();
  SwitchSprite();
}

void ExToggle::SwitchSprite() {
  // A null override brings back the image's own sprite; a target graphic that is not an Image is
  // left alone.
  if (auto* image = dynamic_cast<engine::Image*>(TargetGraphic())) image->SetOverrideSprite(IsOn() ? nullptr : _spriteOff);
}

void ExToggle::PlayEffect(bool instant) {
  engine::Toggle::PlayEffect(instant);
  SwitchSprite();
}

void ExToggle::InstantClearState() {
  engine::Toggle::InstantClearState();
  if (GetTransition() == Transition::SpriteSwap) SwitchSprite();
}

void ExToggle::DoStateTransition(SelectionState state, bool instant) {
  // Under SpriteSwap the engine's transition is skipped, so its hover and press sprites cannot
  // replace the override set by SwitchSprite.
  if (GetTransition() == Transition::SpriteSwap) return;
  engine::Toggle::DoStateTransition(state, instant);
}

void ButtonAnimation::OnCreated() {
  if (!button) button = GetComponent<engine::Button>();
  if (!toggle) toggle = GetComponent<engine::Toggle>();
  if (!animator) animator = GetComponent<engine::Animator>();
}

void ButtonAnimation::Play() {
  if ((button || toggle) && animator) animator->Play("ManualPressed");
}

void ClickEmit::OnUpdate() {
  if (!engine::Input::Get().GetMouseButton(0)) return;
  float now = static_cast<float>(engine::Time::GameTime());
  // With Interval 0.1 and a last firing at 2.00, a frame at 2.05 is skipped and one at 2.11 fires,
  // so the next must come after 2.21. Releasing the button does not reset lastTime.
  if (Interval < now - lastTime) {
    OnTouch.Raise();
    lastTime = now;
  }
}

void VItemBtn::OnCreated() {
  if (auto* button = GetComponent<engine::Button>()) button->AddClickListener([this] { OnClick(); });
  if (VGameEventComponent* endpoint = GetEventComp())
    endpoint->Listen<UserDataEvents::ItemChanged>([](UserDataEvents::ItemChanged&) {});
}
