// The message box: a title, a message, one or two buttons and an optional close button. It answers
// through its callback and never closes itself: the callback pops it or keeps it. Also the quit
// question of the title and map screens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "ui/stack/game_view_dialog_base.h"

class CommonMessageView : public DialogViewBase {
 public:
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> messageLabel;
  engine::Ref<engine::Text> button0Label;
  engine::Ref<engine::Text> button1Label;
  engine::Ref<engine::Text> button2Label;
  engine::Ref<engine::Button> buttonOne;
  engine::Ref<engine::Button> buttonTwo1;
  engine::Ref<engine::Button> buttonTwo2;
  engine::Ref<engine::Button> buttonClose;
  engine::Ref<engine::RectTransform> rtRoot;
  std::vector<engine::Ref<engine::Image>> images;

  void VisitFields(engine::Fields& fields) override;
};

class VCommonMessageDialog : public GameViewDialogBase<CommonMessageView> {
 public:
  enum class ButtonName { BTN1 = 0, BTN2 = 1, CLOSE = 2 };
  using Callback = std::function<void(ButtonName, VCommonMessageDialog*)>;
  static constexpr const char* kAssetName = "Common_Message_Text_Dialog";
  static constexpr const char* ImagePath = "Textures/CommonMsg/";
  static constexpr int kOverlayOneButtonOrder = 11000;

  // Creation (none when the push fails)
  static VCommonMessageDialog* CreateWithOneBtn(bool showClose, Callback callback, bool overlay);
  static VCommonMessageDialog* CreateWithTwoBtn(bool showClose, Callback callback, bool overlay,
                                                const std::string& assetName = kAssetName);
  static void QuitGame();

  // Content: an empty id leaves that text as the resource has it.
  VCommonMessageDialog* SetContent(const std::string& titleId, const std::string& messageId,
                                   const std::string& label0Id = {}, const std::string& label1Id = {},
                                   const std::string& label2Id = {});
  VCommonMessageDialog* SetImage0(const std::string& imageName);

  bool CloseByMask() const override { return true; }
  void OnBackKey() override;
  bool CanClose() const { return canClose; }
  void OnButton(ButtonName button);

 private:
  void Init(bool twoButtons, bool showClose, Callback cb);
  void InitMsgAlignment();

  Callback callback;
  bool canClose = false;
};

// A quit question with yes and no buttons that nothing in the game opens.
class VMainAndroidQuitDialog : public VGameDialogBase {
 public:
  void OnYes();
  void OnNo();
  void OnBackKey() override { OnClose(); }

 protected:
  void ButtonHandlers(ButtonHandlerTable& table) override;
};
