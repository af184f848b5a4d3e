/*
 * Runs one shared waiting overlay behind a request count, both kept in CommonUiState. ShowWaiting
 * raises the count, makes the float layer if there is none and resets it for the new request;
 * HideWaiting lowers the count and hides the layer at 0. Time-out and close button set the count
 * to 0 first, so they end all open requests at once.
 */
#include "ui/common/waiting_dialog.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "foundation/toolbox/game_utils.h"
#include "ui/common/common_ui_state.h"
#include "ui/stack/ui_manager.h"

void VMainWaitingDialog::VisitFields(engine::Fields& fields) {
  fields.Value("message", message);
  fields.Value("closeBtn", closeBtn);
  fields.Value("anim", anim);
}

int VMainWaitingDialog::WaitingDepth() { return CommonUiState::Get().waitingDepth; }
VMainWaitingDialog* VMainWaitingDialog::CurrentDialog() { return CommonUiState::Get().waitingDialog.Get(); }

VMainWaitingDialog* VMainWaitingDialog::ShowWaiting(bool showAnim, const std::string& textId, bool showClose) {
  CommonUiState& state = CommonUiState::Get();
  // Counted before the layer is loaded, so a caller's matching HideWaiting still balances when
  // loading fails and null is returned.
  state.waitingDepth += 1;
  VMainWaitingDialog* d = state.waitingDialog.Get();
  if (!d) {
    VUIManager* ui = VUIManager::Instance();
    engine::GameObject* object = ui ? ui->LoadFloatLayer(kResource, VUIManager::FLOAT_ORDER_DIALOG_TOP) : nullptr;
    d = object ? object->GetComponent<VMainWaitingDialog>() : nullptr;
    if (!d) return nullptr;
    state.waitingDialog = d;
    // Its own endpoint on the global bus, apart from the object's shared one.
    d->eventComponent = object->AddComponent<VGameEventComponent>();
    VUIManager::IgnoreIPhoneXOffset(object->GetComponent<engine::Canvas>());
    if (engine::Button* close = d->closeBtn.Get()) {
      engine::Ref<VMainWaitingDialog> self(d);
      close->AddClickListener([self] {
        if (VMainWaitingDialog* w = self.Get()) w->OnCloseButton();
      });
    }
  }
  if (engine::Text* label = d->message.Get()) {
    label->gameObject().SetActive(!textId.empty());
    if (!textId.empty()) label->SetText(GameUtils::Localization(textId));
  }
  if (d->closeBtn) d->closeBtn->gameObject().SetActive(showClose);
  // There is one close callback for all requests, and a new show drops the earlier one. Call
  // SetCloseCallback after each ShowWaiting.
  d->_closeCallback = nullptr;
  if (d->anim) d->anim->SetActive(showAnim);
  d->CleanUp();
  d->gameObject().SetActive(true);
  return d;
}

void VMainWaitingDialog::HideWaiting(bool force) {
  CommonUiState& state = CommonUiState::Get();
  state.waitingDepth -= 1;
  // With two requests open the first hide leaves 1 and returns. A hide without a show gives -1,
  // which is put back to 0 below.
  if (state.waitingDepth > 0 && !force) return;
  state.waitingDepth = 0;
  if (VMainWaitingDialog* d = state.waitingDialog.Get()) {
    d->CleanUp();
    d->gameObject().SetActive(false);
  }
}

void VMainWaitingDialog::CleanUp() {
  StopAllRoutines();
  if (eventComponent) eventComponent->ClearListeners();
}

VMainWaitingDialog* VMainWaitingDialog::SetTimeout(float seconds, std::function<void()> onTimeout) {
  ComponentUtilExt::Delay(this, seconds, [onTimeout = std::move(onTimeout)] {
    CommonUiState::Get().waitingDepth = 0;
    HideWaiting(false);
    // Runs after the hide, so a callback that shows the overlay again is not undone by it.
    if (onTimeout) onTimeout();
  });
  return this;
}

VMainWaitingDialog* VMainWaitingDialog::SetCloseCallback(std::function<void()> callback) {
  _closeCallback = std::move(callback);
  return this;
}

void VMainWaitingDialog::OnCloseButton() {
  // Copied because the callback may call ShowWaiting, which clears _closeCallback while it would
  // still be running.
  std::function<void()> callback = _closeCallback;
  CommonUiState::Get().waitingDepth = 0;
  HideWaiting(false);
  if (callback) callback();
}
