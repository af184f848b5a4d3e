// The waiting overlay: a blocking spinner with an optional text and close button, shown while a
// purchase, a login or a rewarded video is pending. It counts open requests and closes when the count
// falls to 0, on a forced hide, on its time-out or on its close button (the last two reset the count).
// A float layer outside the dialog stack, made on first use and then only shown and hidden.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/core/component_base.h"

class VGameEventComponent;

class VMainWaitingDialog : public VComponentBase {
 public:
  static constexpr const char* kResource = "Dialogs/Main_Waiting_Dialog";

  static VMainWaitingDialog* ShowWaiting(bool showAnim = true, const std::string& textId = {}, bool showClose = false);
  static void HideWaiting(bool force = false);
  static int WaitingDepth();
  static VMainWaitingDialog* CurrentDialog();

  VMainWaitingDialog* SetTimeout(float seconds, std::function<void()> onTimeout);
  VMainWaitingDialog* SetCloseCallback(std::function<void()> callback);
  // The overlay's own endpoint; its listeners live until the next show or effective hide.
  VGameEventComponent* GetEventComp() const { return eventComponent.Get(); }

  const engine::Text* Message() const { return message.Get(); }
  engine::Button* CloseButton() const { return closeBtn.Get(); }
  engine::GameObject* Anim() const { return anim.Get(); }

  void VisitFields(engine::Fields& fields) override;

 private:
  void CleanUp();
  void OnCloseButton();

  engine::Ref<engine::Text> message;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::GameObject> anim;
  std::function<void()> _closeCallback;
  engine::Ref<VGameEventComponent> eventComponent;
};
