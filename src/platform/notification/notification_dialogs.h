// The two notification dialogs: the guide that leads to the system's settings, and the offer whose
// Sure asks for the permission (no code shows it through the pop-up scheduler).
#pragma once

#include <optional>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/stack/game_view_dialog_base.h"

enum class PopupCondition;

class MainNotificationGuideView : public DialogViewBase {
 public:
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Button> ConfirmButton;
  void VisitFields(engine::Fields& fields) override;
};

class MainNotificationGuideDialog : public GameViewDialogBase<MainNotificationGuideView> {
 public:
  static constexpr const char* kAssetName = "Main_Notification_Guide_Dialog";
  static MainNotificationGuideDialog* Show();
  void OnConfirm();
};

class MainNotificationView : public DialogViewBase {
 public:
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Button> SureButton;
  engine::Ref<engine::Text> ContentText;
  engine::Ref<engine::Image> ContentIcon;
  std::string Icon3;  // the picture for "TID_CODE_NOTIFICATION_DESC_4"
  void VisitFields(engine::Fields& fields) override;
};

class MainNotificationDialog : public GameViewDialogBase<MainNotificationView> {
 public:
  static constexpr const char* kAssetName = "Main_Notification_Dialog";
  // `request`: the condition of the pop-up request it answers, or none.
  static MainNotificationDialog* Show(const std::string& contentId, std::optional<PopupCondition> request);
  void OnSure();
  // Closing without Sure while the system permission is off turns the game switch off.
  void OnClose() override;

  std::optional<PopupCondition> request;

 private:
  void Wire(const std::string& contentId);
};

namespace platform {
// Registers the dialogs' components and names.
void InitNotificationDialogs();
}  // namespace platform
