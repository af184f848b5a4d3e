// The four guide dialogs: with a got-it button (MainIntroDialog), without (MainIntroNoButtonDialog, on
// its own dimming or on the stack's black mask) and with an animation (MainIntroAnimationDialog).
#pragma once

#include "engine/core/object.h"
#include "tutorial/main_intro_dialog_base.h"
#include "tutorial/main_intro_views.h"
#include "ui/stack/game_view_dialog_base.h"

class MainIntroDialog : public MainIntroDialogBase, public IViewController {
 public:
  MainIntroView* View() const { return dynamic_cast<MainIntroView*>(VGameDialogBase::View()); }
  void SetView(ViewBase* v) override { StoreView(dynamic_cast<MainIntroView*>(v)); }
  void Init(const VIntroStep& step, bool isFirst, AfterStart actionAfterStart,
            std::vector<std::string> contentParams) override;
};

class MainIntroNoButtonDialog : public MainIntroDialogBase, public IViewController {
 public:
  // Its own dimming only as "Main_Guide_No_Button_Dialog"; the "_1" form stands on the stack's mask.
  bool IsIgnoreBlackBG() const override { return DialogName() == "Main_Guide_No_Button_Dialog"; }
  MainIntroNoButtonView* View() const { return dynamic_cast<MainIntroNoButtonView*>(VGameDialogBase::View()); }
  void SetView(ViewBase* v) override { StoreView(dynamic_cast<MainIntroNoButtonView*>(v)); }
};

class MainIntroAnimationDialog : public MainIntroDialogBase, public IViewController {
 public:
  bool IsIgnoreBlackBG() const override { return false; }
  MainIntroAnimationView* View() const { return dynamic_cast<MainIntroAnimationView*>(VGameDialogBase::View()); }
  void SetView(ViewBase* v) override { StoreView(dynamic_cast<MainIntroAnimationView*>(v)); }
  void Init(const VIntroStep& step, bool isFirst, AfterStart actionAfterStart,
            std::vector<std::string> contentParams) override;
  void HideGotItButton() override;
  engine::GameObject* Animation() const { return animation.Get(); }

 private:
  engine::Ref<engine::GameObject> animation;
};

// The guide and how-to-play dialogs and their views, by type name and resource name.
void InitIntroDialogs();
