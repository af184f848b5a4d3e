/*
 * Passes focus changes between controls. SetFocus stores the new value, lets the state and its
 * attachments react through FocusChanged, and then tells the group, which gives each other member
 * the opposite value. That last step goes through GroupFocusChanged, which does not report back to
 * the group, so a change cannot bounce between members.
 */
#include "ui/widgets/control_states.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "ui/widgets/localized_text.h"

void UIControlState::SetFocus(bool focus) {
  // Setting the same value again triggers no callbacks and no group update.
  if (focus == _focus) return;
  _focus = focus;
  FocusChanged(nullptr);
  if (ControlGroup* group = _belongGroup.Get()) group->ActiveChanged(this);
}

void UIControlState::FocusChanged(UIControlState* src) {
  OnFocusChanged(src);
  // Iterates over a copy, so a reaction that edits _attachments cannot invalidate the loop.
  std::vector<engine::Ref<UIControlState>> attachments = _attachments;
  for (const engine::Ref<UIControlState>& a : attachments)
    if (UIControlState* state = a.Get()) state->FocusChanged(this);
}

void UIControlState::GroupFocusChanged(UIControlState* src) {
  // Written directly because SetFocus would notify the group again. With members A, B and C,
  // unfocusing A focuses both B and C.
  _focus = !src->Focus();
  FocusChanged(src);
}

void ButtonState::OnCreated() {
  if (ControlGroup* group = _belongGroup.Get())
    group->AddNode(this);
  else
    engine::Log::Error("[ButtonState] " + gameObject().Path() + " has no group");
  _btnTarget = GetComponent<engine::Button>();
  if (engine::Button* button = _btnTarget.Get()) {
    button->AddClickListener([this] {
      // A click only ever gives focus; clicking the focused button changes nothing.
      if (!Focus()) SetFocus(true);
    });
    if (!_btnContent) _btnContent = button->gameObject().GetComponentInChildren<engine::Text>(true);
  }
}

void ButtonState::OnFocusChanged(UIControlState*) {
  const State& state = _focus ? _activeState : _deactiveState;
  if (state.sprite && _btnTarget)
    if (auto* image = _btnTarget->GetComponent<engine::Image>()) image->SetSprite(state.sprite);
  if (!state.text.empty())
    if (engine::Text* label = _btnContent.Get()) widgets::SetLocalizedText(*label, state.text);
  try {
    onActivate.Raise(*this, _focus);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[ButtonState] onActivate: ") + e.what());
    // Rethrown after logging, so the attachments and the group are not told of this change.
    throw;
  }
}

void EnabledState::OnFocusChanged(UIControlState* src) {
  // Follows the state it is attached to, not its own _focus; a null source counts as off.
  bool on = src && src->Focus();
  for (const engine::Ref<engine::Component>& t : _targets)
    if (engine::Component* c = t.Get()) c->SetEnabled(on);
  for (const engine::Ref<engine::Component>& t : _antiTargets)
    if (engine::Component* c = t.Get()) c->SetEnabled(!on);
}

bool ControlGroup::AddNode(UIControlState* state) {
  if (!state || _groups.contains(state->InstanceId())) return false;
  _groups[state->InstanceId()] = state;
  // The map sorts by instance id, so this list keeps the joining order in which ActiveChanged
  // notifies members.
  order_.push_back(state->InstanceId());
  return true;
}

void ControlGroup::ActiveChanged(UIControlState* src) {
  // A copy, because a member's reaction may add nodes while the loop runs.
  std::vector<int> ids = order_;
  for (int id : ids) {
    if (src && id == src->InstanceId()) continue;
    auto it = _groups.find(id);
    if (it == _groups.end()) continue;
    if (UIControlState* member = it->second.Get()) member->GroupFocusChanged(src);
  }
}

void ControlGroup::OnCreated() {
  if (UIControlState* state = _defaultFocus.Get()) state->SetFocus(true);
}
