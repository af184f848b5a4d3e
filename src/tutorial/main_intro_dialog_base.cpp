#include "tutorial/main_intro_dialog_base.h"

#include "ui/stack/ui_manager.h"

std::string IIntroGuides::DialogName(IntroType type) {
  switch (type) {
    case IntroType::ClickButton: return "Main_Guide_Dialog";
    case IntroType::ClickATarget: return "Main_Guide_No_Button_Dialog";
    case IntroType::ClickATarget1: return "Main_Guide_No_Button_Dialog_1";
    case IntroType::AnimationTarget:
    case IntroType::AnimationButton: return "Main_Guide_Ani_Dialog";
  }
  return {};
}

MainIntroDialogBase* StackIntroGuides::Open(IntroType type) {
  VUIManager* ui = VUIManager::Instance();
  const std::string name = DialogName(type);
  if (!ui || name.empty()) return nullptr;
  return dynamic_cast<MainIntroDialogBase*>(ui->PushOverlayDialog(name, nullptr));
}

void StackIntroGuides::Close(MainIntroDialogBase& dialog, std::function<void()> onClosed) {
  if (VUIManager* ui = VUIManager::Instance()) ui->PopDialog(&dialog, std::move(onClosed));
}
