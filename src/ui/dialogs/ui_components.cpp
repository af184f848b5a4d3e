/*
 * Registers the UI's component types under the names that scene files use, then the dialog names
 * and the update prompts. InitUiFramework is the single entry point and has to run before the UI
 * root or a dialog is built from its layout. It covers the stack, the views, the dialogs and the
 * layers outside the stack, and leaves intro, localization and widget components to their own
 * functions.
 */
#include "ui/dialogs/ui_components.h"

#include "ui/intro/intro_widgets.h"

#include "engine/core/component_registry.h"
#include "gamedata/texts/localization_images.h"
#include "ui/common/prompt_layer.h"
#include "ui/common/splash_dialog.h"
#include "ui/common/update_prompts.h"
#include "ui/common/waiting_dialog.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/dialogs/declared_dialogs.h"
#include "ui/dialogs/dialog_close_button.h"
#include "ui/dialogs/language_dialog.h"
#include "ui/registry/ui_names.h"
#include "ui/stack/ui_manager.h"
#include "ui/stack/ui_order.h"
#include "ui/widgets/widget_components.h"

namespace ui {

void InitUiFramework() {
  RegisterIntroComponents();
  using R = engine::ComponentRegistry;
  // Scene files put translated labels on their texts.
  RegisterLocalizationComponents();
  // The string is the lookup name and here equals the class name, odd spellings included. Nothing
  // ties it to the type, so a mistyped string still compiles; when renaming a class, check the
  // layouts that name it.
  R::Register<VUIManager>("VUIManager");
  R::Register<UIOrder>("UIOrder");
  R::Register<DialogViewBase>("DialogViewBase");
  // Registered as a view in its own right: the conflict notice and VMainVideoCoinDetailDialog use
  // it directly, without a class of their own.
  R::Register<CommonView>("CommonView");
  R::Register<DialogCloseButton>("DialogCloseButton");
  R::Register<VLanguageDialog>("VLanguageDialog");
  R::Register<LoadingView>("LoadingView");
  // Shared by RatingDialog and FeedbackDialog, which is why neither has a view of its own in this
  // list.
  R::Register<CommonMessageView>("CommonMessageView");
  R::Register<ShopView>("ShopView");
  R::Register<PurchaseSuccessView>("PurchaseSuccessView");
  R::Register<DataChangeView>("DataChangeView");
  R::Register<DataConfirmView>("DataConfirmView");
  R::Register<MainAccountView>("MainAccountView");
  R::Register<VMainLoadingDialog>("VMainLoadingDialog");
  R::Register<MainChangeDialog>("MainChangeDialog");
  R::Register<VCommonMessageDialog>("VCommonMessageDialog");
  R::Register<ShopDialog>("ShopDialog");
  R::Register<PurchaseSuccessDialog>("PurchaseSuccessDialog");
  R::Register<RatingDialog>("RatingDialog");
  R::Register<FeedbackDialog>("FeedbackDialog");
  R::Register<VMainDataChangeDialog>("VMainDataChangeDialog");
  R::Register<VMainDataConfirmDialog>("VMainDataConfirmDialog");
  R::Register<VAccountConflictDialog>("VAccountConflictDialog");
  R::Register<MainAccoundDialog>("MainAccoundDialog");
  R::Register<VMainVideoCoinDetailDialog>("VMainVideoCoinDetailDialog");
  // From here the views come first and their dialogs follow in the same order. A new dialog with
  // its own view needs a line in both groups.
  R::Register<BeginnerBoxView>("BeginnerBoxView");
  R::Register<MainBeginnerBoxRewardView>("MainBeginnerBoxRewardView");
  R::Register<MainComebackRewardView>("MainComebackRewardView");
  R::Register<MainView>("MainView");
  R::Register<MainFeedDescDialogView>("MainFeedDescDialogView");
  R::Register<MainFeedSurpriseView>("MainFeedSurpriseView");
  R::Register<MainSettingsView>("MainSettingsView");
  R::Register<MainVideoView>("MainVideoView");
  R::Register<NoAdsPackDetailView>("NoAdsPackDetailView");
  R::Register<PackDetailView>("PackDetailView");
  R::Register<ShopFastView>("ShopFastView");
  R::Register<FakeAdView>("FakeAdView");
  R::Register<BeginnerBoxDialog>("BeginnerBoxDialog");
  R::Register<MainBeginnerBoxRewardDialog>("MainBeginnerBoxRewardDialog");
  R::Register<MainComebackRewardDialog>("MainComebackRewardDialog");
  R::Register<MainDialog>("MainDialog");
  R::Register<MainFeedDescDialog>("MainFeedDescDialog");
  R::Register<MainFeedSurpriseDialog>("MainFeedSurpriseDialog");
  R::Register<MainSettingsDialog>("MainSettingsDialog");
  R::Register<MainVideoDialog>("MainVideoDialog");
  R::Register<NoAdsPackDetailDialog>("NoAdsPackDetailDialog");
  R::Register<PackDetailDialog>("PackDetailDialog");
  R::Register<ShopFastDialog>("ShopFastDialog");
  R::Register<VFakeAd>("VFakeAd");
  R::Register<VCommonPromptLayer>("VCommonPromptLayer");
  // The waiting overlay and the splash are made by their own static functions, which ask the new
  // object for this component and return null when it is absent.
  R::Register<VMainWaitingDialog>("VMainWaitingDialog");
  R::Register<VMainSplashDialog>("VMainSplashDialog");
  R::Register<VMainAndroidQuitDialog>("VMainAndroidQuitDialog");
  RegisterWidgetComponents();  // dialogs' scene files use the widgets too
  UINames::Reigister();
  // Comes with the framework set-up, so the update boxes are in place before a caller of this
  // function goes on to build the UI.
  UpdatePrompts::Register();
}

}  // namespace ui
