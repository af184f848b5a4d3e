/*
 * Supplies what the guide dialogs add to their shared base: the view fields, the got-it button and
 * the animation of a step. Each Init runs the base setup first and binds the button last; the
 * animated kind swaps its animation in between. InitIntroDialogs ties the classes to their type
 * and resource names, so it has to run before a guide is opened by name.
 */
#include "tutorial/main_intro_dialogs.h"

#include "engine/anim/animation.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "foundation/core/component_util_ext.h"
#include "tutorial/intro_resource.h"
#include "tutorial/main_how_to_play_dialog.h"
#include "ui/registry/dialog_declarations.h"
#include "ui/registry/ui_names.h"

// Pairs each field with a string key. An override calls its parent's version first, otherwise the
// eight fields here would be skipped for that view.
void MainIntroViewBase::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("MaskLayer", MaskLayer);
  fields.Value("Content", Content);
  fields.Value("ContentText", ContentText);
  fields.Value("Arrow", Arrow);
  fields.Value("Hand", Hand);
  fields.Value("TempRoot", TempRoot);
  fields.Value("AssistLeft", AssistLeft);
  fields.Value("AssistRight", AssistRight);
}

void MainIntroView::VisitFields(engine::Fields& fields) {
  MainIntroViewBase::VisitFields(fields);
  fields.Value("GotItButton", GotItButton);
}

void MainIntroAnimationView::VisitFields(engine::Fields& fields) {
  MainIntroViewBase::VisitFields(fields);
  fields.Value("AniRoot", AniRoot);
  fields.Value("GotItButton", GotItButton);
}

void MainIntroDialog::Init(const VIntroStep& step, bool isFirst, AfterStart actionAfterStart,
                           std::vector<std::string> contentParams) {
  MainIntroDialogBase::Init(step, isFirst, std::move(actionAfterStart), std::move(contentParams));
  BindGotItButton();
}

void MainIntroAnimationDialog::Init(const VIntroStep& step, bool isFirst, AfterStart actionAfterStart,
                                    std::vector<std::string> contentParams) {
  MainIntroDialogBase::Init(step, isFirst, std::move(actionAfterStart), std::move(contentParams));
  MainIntroAnimationView* v = View();
  // Without a view or AniRoot the step still runs, only with no animation.
  engine::RectTransform* root = v ? v->AniRoot.Get() : nullptr;
  // A follower shown in the same dialog replaces the animation of the step before it.
  if (engine::GameObject* old = animation.Get()) engine::Destroy(old);
  // Cleared before the checks below, so a follower without an animation leaves Animation() null.
  animation.Reset();
  if (root && !step.IntroAnimation.empty()) {
    engine::GameObject* copy = InstantiateIntroResource(step.IntroAnimation, root->gameObject(), "guide " + step.Id);
    animation = copy;
    if (copy && copy->GetComponent<engine::Animation>()) {
      // The delayed call holds a checked handle, not the raw pointer: a follower's Init may
      // destroy this copy within the 0.5 seconds, and the call then does nothing.
      engine::Ref<engine::GameObject> played(copy);
      ComponentUtilExt::Delay(this, 0.5f, [played] {
        if (engine::GameObject* c = played.Get())
          if (auto* anim = c->GetComponent<engine::Animation>()) anim->Play();
      });
    }
  }
  BindGotItButton();
}

void MainIntroAnimationDialog::HideGotItButton() {
  // Set before the view is looked up, so the choice is kept even when there is no view or button
  // to switch off.
  gotItHidden = true;
  if (MainIntroAnimationView* v = View())
    if (engine::Button* b = v->GotItButton.Get()) b->gameObject().SetActive(false);
}

void InitIntroDialogs() {
  using R = engine::ComponentRegistry;
  R::Register<MainIntroView>("MainIntroView");
  R::Register<MainIntroNoButtonView>("MainIntroNoButtonView");
  R::Register<MainIntroAnimationView>("MainIntroAnimationView");
  R::Register<MainIntroDialog>("MainIntroDialog");
  R::Register<MainIntroNoButtonDialog>("MainIntroNoButtonDialog");
  R::Register<MainIntroAnimationDialog>("MainIntroAnimationDialog");
  R::Register<MainHowToPlayView>("MainHowToPlayView");
  R::Register<HowToPlayPageView>("HowToPlayPageView");
  R::Register<MainHowToPlayDialog>("MainHowToPlayDialog");
  // The guides hold no pop-up listener, so their names are plain mappings.
  UINames::Modify().SetMapping(DialogClass::Of<MainIntroDialog>(), "Main_Guide_Dialog");
  UINames::Modify().SetMapping(DialogClass::Of<MainIntroNoButtonDialog>(), "Main_Guide_No_Button_Dialog");
  // One class under two names: DialogName() tells them apart later, so IsIgnoreBlackBG() is true
  // for the name above and false for this one.
  UINames::Modify().SetMapping(DialogClass::Of<MainIntroNoButtonDialog>(), "Main_Guide_No_Button_Dialog_1");
  UINames::Modify().SetMapping(DialogClass::Of<MainIntroAnimationDialog>(), "Main_Guide_Ani_Dialog");
  DialogAssetNameAttribute::Of<MainHowToPlayDialog>(MainHowToPlayDialog::kAssetName).Register();
}
