/*
 * Builds the two update message boxes and plugs them into the remote configuration. Register hands
 * over an adapter whose methods forward to the free functions, dropping the string argument. Those
 * create the box with its answer handler first and fill in the texts after.
 */
#include "ui/common/update_prompts.h"

#include <memory>

#include "gamedata/remote/remote_config_manager.h"
#include "ui/common/message_dialog.h"
#include "ui/stack/ui_manager.h"

namespace UpdatePrompts {
namespace {

class MessageBoxUpdatePrompts final : public IUpdatePrompts {
 public:
  void ShowRecommendUpdate(const std::string&, std::function<void(bool)> onAnswer) override {
    // The namespace must be spelled out: a plain call would find this two-argument member first
    // and not compile.
    UpdatePrompts::ShowRecommendUpdate(std::move(onAnswer));
  }
  void ShowForceUpdate(const std::string&, std::function<void()> onUpdate) override {
    UpdatePrompts::ShowForceUpdate(std::move(onUpdate));
  }
};

}  // namespace

VCommonMessageDialog* ShowRecommendUpdate(std::function<void(bool)> onAnswer) {
  auto answer = [onAnswer](VCommonMessageDialog::ButtonName button, VCommonMessageDialog* d) {
    // The answer is reported while the box is still open; the pop follows. Any button other than
    // BTN1 counts as "next time".
    if (onAnswer) onAnswer(button == VCommonMessageDialog::ButtonName::BTN1);
    VUIManager::Instance()->PopDialog(d);
  };
  VCommonMessageDialog* d = VCommonMessageDialog::CreateWithTwoBtn(false, answer, true);
  if (!d) return nullptr;
  d->SetContent("TID_UI_UPDATE_NOW", "TID_UI_RECOMMEND_UPDATE_DESC", {}, "TID_UI_UPDATE", "TID_UI_NEXT_TIME");
  return d;
}

VCommonMessageDialog* ShowForceUpdate(std::function<void()> onUpdate) {
  auto answer = [onUpdate](VCommonMessageDialog::ButtonName, VCommonMessageDialog*) {
    if (onUpdate) onUpdate();
  };
  VCommonMessageDialog* d = VCommonMessageDialog::CreateWithOneBtn(false, answer, true);
  if (!d) return nullptr;
  d->SetContent("TID_UI_UPDATE_NOW", "TID_UI_COMPEL_UPDATE_DESC", "TID_UI_UPDATE");
  return d;
}

void Register() {
  VRemoteConfigManager::SetPrompts(std::make_unique<MessageBoxUpdatePrompts>());
}

}  // namespace UpdatePrompts
