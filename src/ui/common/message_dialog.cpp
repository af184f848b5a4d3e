/*
 * Builds the message box and carries its answers to the caller. A create function pushes the
 * dialog and runs Init, which picks the button layout and binds the clicks; SetContent and
 * SetImage0 then fill it in and return the dialog for chaining. Clicks and the back key meet in
 * OnButton, which hands the button and the dialog to the stored callback. The create functions
 * return null when the push fails, so check the result before chaining.
 */
#include "ui/common/message_dialog.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/service_events.h"
#include "ui/stack/ui_manager.h"

void CommonMessageView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("txtTitle", txtTitle);
  fields.Value("messageLabel", messageLabel);
  fields.Value("button0Label", button0Label);
  fields.Value("button1Label", button1Label);
  fields.Value("button2Label", button2Label);
  fields.Value("buttonOne", buttonOne);
  fields.Value("buttonTwo1", buttonTwo1);
  fields.Value("buttonTwo2", buttonTwo2);
  fields.Value("buttonClose", buttonClose);
  fields.Value("rtRoot", rtRoot);
  fields.Value("images", images);
}

namespace {

// Accepts null, so a layout may lack any of these controls.
void SetShown(engine::Component* c, bool shown) {
  if (c) c->gameObject().SetActive(shown);
}

void SetTranslated(engine::Text* label, const std::string& id) {
  if (label && !id.empty()) label->SetText(GameUtils::Localization(id));
}

}  // namespace

VCommonMessageDialog* VCommonMessageDialog::CreateWithOneBtn(bool showClose, Callback cb, bool overlay) {
  VUIManager* ui = VUIManager::Instance();
  VCommonMessageDialog* d = nullptr;
  if (overlay) {
    d = ui->PushOverlayDialog<VCommonMessageDialog>(kAssetName);
    // Only the one-button overlay gets this fixed order; a two-button overlay keeps the order its
    // push gave it.
    if (d) d->SetSortingOrder(kOverlayOneButtonOrder);
  } else {
    d = ui->PushDialog<VCommonMessageDialog>(kAssetName);
  }
  if (d) d->Init(false, showClose, std::move(cb));
  return d;
}

VCommonMessageDialog* VCommonMessageDialog::CreateWithTwoBtn(bool showClose, Callback cb, bool overlay,
                                                             const std::string& assetName) {
  VUIManager* ui = VUIManager::Instance();
  VCommonMessageDialog* d = overlay ? ui->PushOverlayDialog<VCommonMessageDialog>(assetName)
                                    : ui->PushDialog<VCommonMessageDialog>(assetName);
  if (d) d->Init(true, showClose, std::move(cb));
  return d;
}

// The close flag and the callback are stored before the view is checked, so the back key can
// answer even when there is no view.
void VCommonMessageDialog::Init(bool twoButtons, bool showClose, Callback cb) {
  canClose = showClose;
  callback = std::move(cb);
  CommonMessageView* v = View();
  if (!v) return;
  SetShown(v->buttonOne.Get(), !twoButtons);
  SetShown(v->buttonTwo1.Get(), twoButtons);
  SetShown(v->buttonTwo2.Get(), twoButtons);
  // Two buttons make the panel 88 units taller, 653 against 565, at the same width.
  if (v->rtRoot) v->rtRoot->SetSizeDelta({529, twoButtons ? 653.f : 565.f});
  SetShown(v->buttonClose.Get(), showClose);
  engine::Ref<VCommonMessageDialog> self(this);
  // The outer capture by reference is enough because bind is used only inside Init; the click
  // listener outlives Init and so copies the Ref.
  auto bind = [&self](engine::Button* b, ButtonName name) {
    if (!b) return;
    // Dropping earlier listeners keeps one click from being answered twice if the buttons are
    // bound again.
    b->RemoveAllClickListeners();
    b->AddClickListener([self, name] {
      if (VCommonMessageDialog* d = self.Get()) d->OnButton(name);
    });
  };
  // The single button and the first of the pair both report BTN1, so a callback handles its main
  // answer the same way in either layout.
  bind(v->buttonOne.Get(), ButtonName::BTN1);
  bind(v->buttonTwo1.Get(), ButtonName::BTN1);
  bind(v->buttonTwo2.Get(), ButtonName::BTN2);
  bind(v->buttonClose.Get(), ButtonName::CLOSE);
  // Images start hidden and SetImage0 shows the first one again, so it has to be called after
  // Init.
  for (auto& image : v->images) SetShown(image.Get(), false);
}

VCommonMessageDialog* VCommonMessageDialog::SetContent(const std::string& titleId, const std::string& messageId,
                                                       const std::string& label0Id, const std::string& label1Id,
                                                       const std::string& label2Id) {
  CommonMessageView* v = View();
  if (!v) return this;
  SetTranslated(v->txtTitle.Get(), titleId);
  if (engine::Text* message = v->messageLabel.Get(); message && !messageId.empty()) {
    // The text is set before the alignment is chosen, because the choice measures the text now in
    // the label.
    message->SetText(GameUtils::Localization(messageId));
    // SetImage0 tightens this spacing to 0.8, so a box with an image needs SetContent first and
    // SetImage0 second; the other order puts the spacing back to 1.
    message->SetLineSpacing(1);
    InitMsgAlignment();
    message->SetVerticalOverflow(engine::Text::VerticalOverflow::Overflow);
  }
  SetTranslated(v->button0Label.Get(), label0Id);
  SetTranslated(v->button1Label.Get(), label1Id);
  SetTranslated(v->button2Label.Get(), label2Id);
  return this;
}

VCommonMessageDialog* VCommonMessageDialog::SetImage0(const std::string& imageName) {
  CommonMessageView* v = View();
  // Without a first image slot the call changes nothing and the chain goes on.
  if (!v || v->images.empty() || !v->images[0]) return this;
  engine::Image* image = v->images[0].Get();
  // A missing sprite leaves the image empty but shown.
  image->SetSprite(std::string(ImagePath) + imageName);
  // The native size comes from the sprite, so it is applied only when one was loaded.
  if (image->GetSprite()) image->SetNativeSize();
  image->gameObject().SetActive(true);
  InitMsgAlignment();
  if (v->messageLabel) v->messageLabel->SetLineSpacing(0.8f);
  return this;
}

// A message taller than its box is aligned left, one that fits is centred: in a box 100 high, a
// text of 120 goes left and one of 80 to the centre. Without a box the height counts as 0, so text
// with any height goes left.
void VCommonMessageDialog::InitMsgAlignment() {
  CommonMessageView* v = View();
  engine::Text* message = v ? v->messageLabel.Get() : nullptr;
  if (!message) return;
  auto* box = dynamic_cast<engine::RectTransform*>(&message->transform());
  float boxHeight = box ? box->Size().y : 0;
  message->SetAlignment(message->PreferredHeight() > boxHeight ? engine::TextAnchor::MiddleLeft
                                                               : engine::TextAnchor::MiddleCenter);
}

// Without a callback a press does nothing, and the box stays open.
void VCommonMessageDialog::OnButton(ButtonName button) {
  if (callback) callback(button, this);
}

// The back key answers exactly like the close button, and is ignored in a box created without one.
void VCommonMessageDialog::OnBackKey() {
  if (canClose) OnButton(ButtonName::CLOSE);
}

void VCommonMessageDialog::QuitGame() {
  // The handler captures nothing and works on the dialog it is given. BTN1 quits, while BTN2 and
  // CLOSE both just pop the box.
  auto handler = [](ButtonName button, VCommonMessageDialog* d) {
    if (button == ButtonName::BTN1) {
      // The box stays on screen while the app exits.
      VEventManager::Instance()->Send(NotificationEvents::TriggerNotification::Create());
      VEventManager::Instance()->Send(GameEvents::GameQuit::Create());
    } else {
      VUIManager::Instance()->PopDialog(d);
    }
  };
  VCommonMessageDialog* d = CreateWithTwoBtn(true, handler, false, kAssetName);
  if (!d) return;
  // The first label id is left empty because the yes and no texts go to the labels of the
  // two-button layout.
  d->SetContent("TID_UI_INFOM", "TID_UI_DO_YOU_REALLY_WANT_TO_QUIT", {}, "TID_UI_YES", "TID_UI_NO")
      ->SetImage0("quit_icon");
}

void VMainAndroidQuitDialog::OnYes() { GetEventComp()->Send(GameEvents::GameQuit::Create()); }

void VMainAndroidQuitDialog::OnNo() { VUIManager::Instance()->PopDialog(this); }

// The handlers capture a plain this, so the table must not be used after the dialog is gone.
void VMainAndroidQuitDialog::ButtonHandlers(ButtonHandlerTable& table) {
  VGameDialogBase::ButtonHandlers(table);
  table.Add("OnYes", [this] { OnYes(); });
  table.Add("OnNo", [this] { OnNo(); });
}
