/*
 * Opens the two notification dialogs and wires their buttons. Each Show pushes its dialog on the
 * UI stack and then attaches listeners to the buttons that the view has bound by name. The guide
 * opens the system settings itself, while the offer only sends an event and leaves the request to
 * whoever listens, here VNotificationLogic. InitNotificationDialogs makes the views, the dialogs
 * and their asset names known to the registries.
 */
#include "platform/notification/notification_dialogs.h"

#include "device/platform_utils.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/ui/button.h"
#include "foundation/core/event_manager.h"
#include "gamedata/service_events.h"
#include "gamedata/texts/game_settings.h"
#include "gamedata/texts/localize_label.h"
#include "platform/sdk_manager.h"
#include "ui/registry/dialog_declarations.h"
#include "ui/stack/ui_manager.h"

namespace {

// The listener keeps an engine reference instead of a bare pointer and looks the dialog up on each
// click, so a click after the dialog is gone does nothing. A missing button is skipped.
template <class D, class F>
void OnClick(engine::Button* button, D* dialog, F action) {
  if (!button) return;
  engine::Ref<D> self(dialog);
  button->AddClickListener([self, action] {
    if (D* d = self.Get()) action(d);
  });
}

}  // namespace

void MainNotificationGuideView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("CloseButton", CloseButton);
  fields.Value("ConfirmButton", ConfirmButton);
}

MainNotificationGuideDialog* MainNotificationGuideDialog::Show() {
  VUIManager* stack = VUIManager::Instance();
  auto* dialog = stack ? stack->PushDialog<MainNotificationGuideDialog>(kAssetName) : nullptr;
  // Null when there is no UI stack or the push failed. A dialog without a view is still returned,
  // but with no buttons wired here.
  if (!dialog || !dialog->View()) return dialog;
  OnClick(dialog->View()->CloseButton.Get(), dialog, [](MainNotificationGuideDialog* d) { d->OnClose(); });
  OnClick(dialog->View()->ConfirmButton.Get(), dialog, [](MainNotificationGuideDialog* d) { d->OnConfirm(); });
  return dialog;
}

void MainNotificationGuideDialog::OnConfirm() {
  // The settings are only opened; whether the player changed the permission is not known when the
  // dialog closes.
  VPlatformUtils::Instance().OpenNotificationSettings();
  CloseDialog();
}

void MainNotificationView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("CloseButton", CloseButton);
  fields.Value("SureButton", SureButton);
  fields.Value("ContentText", ContentText);
  fields.Value("ContentIcon", ContentIcon);
  fields.Value("Icon3", Icon3);
}

MainNotificationDialog* MainNotificationDialog::Show(const std::string& contentId,
                                                     std::optional<PopupCondition> request) {
  VUIManager* stack = VUIManager::Instance();
  auto* dialog = stack ? stack->PushDialog<MainNotificationDialog>(kAssetName) : nullptr;
  if (!dialog) return nullptr;
  // Stored before the buttons are wired, because OnSure sends it along with its event.
  dialog->request = request;
  dialog->Wire(contentId);
  return dialog;
}

void MainNotificationDialog::Wire(const std::string& contentId) {
  MainNotificationView* v = View();
  if (!v) return;
  // Only this text has a picture of its own, and only if the layout names one; otherwise the icon
  // stays as the layout has it.
  if (contentId == "TID_CODE_NOTIFICATION_DESC_4" && v->ContentIcon && !v->Icon3.empty())
    v->ContentIcon->SetSprite(v->Icon3);
  OnClick(v->SureButton.Get(), this, [](MainNotificationDialog* d) { d->OnSure(); });
  OnClick(v->CloseButton.Get(), this, [](MainNotificationDialog* d) { d->OnClose(); });
  if (v->ContentText) VLocalizeLabel::SetText(*v->ContentText, contentId);
}

void MainNotificationDialog::OnSure() {
  // Sure does not touch the game switch or the permission itself. The listener decides between the
  // system's request and the guide dialog.
  VEventManager::Instance()->Send(NotificationEvents::TryToRequestNotificationAuthorization::Create(request, true));
  CloseDialog();
}

void MainNotificationDialog::OnClose() {
  VSDKManager* manager = VSDKManager::Instance();
  // A missing manager counts as the permission being off, so the switch is turned off then too.
  if (!(manager && manager->SysNotificationSwitch)) VGameSettings::Instance()->SetNotificationEnabled(false);
  CloseDialog();
}

namespace platform {

void InitNotificationDialogs() {
  using R = engine::ComponentRegistry;
  R::Register<MainNotificationView>("MainNotificationView");
  R::Register<MainNotificationGuideView>("MainNotificationGuideView");
  R::Register<MainNotificationDialog>("MainNotificationDialog");
  R::Register<MainNotificationGuideDialog>("MainNotificationGuideDialog");
  // Registered under the same constants that the Show functions push, so a renamed asset needs
  // changing in one place per dialog.
  DialogAssetNameAttribute::Of<MainNotificationDialog>(MainNotificationDialog::kAssetName).Register();
  DialogAssetNameAttribute::Of<MainNotificationGuideDialog>(MainNotificationGuideDialog::kAssetName).Register();
}

}  // namespace platform
