// The dialogs that carry a name declaration (the registry's second table), each with its own view.
// The dialogs around a level and the map screen are declared by their own libraries
// (puzzle_dialogs/round_dialogs.h, levelmap/dialogs/main_level_map_registry.h, which also declares the map book).
// Until their owners fill them in they are titled panels with a close button; the three with a pop-up
// listener answer "not due" until the pop-up and advert subsystems decide.
#pragma once

#include "ui/common/main_dialog.h"
#include "ui/common/settings_dialog.h"
#include "ui/stack/game_view_dialog_base.h"
#include "ui/stack/ui_manager.h"

#include <functional>
#include <memory>
#include <string>

class GamePlayData;
class GroupInfo;

// Views
class BeginnerBoxView : public DialogViewBase {};
class MainBeginnerBoxRewardView : public DialogViewBase {};
class MainComebackRewardView : public DialogViewBase {};
class MainFeedDescDialogView : public DialogViewBase {};
class MainFeedSurpriseView : public DialogViewBase {};
class MainVideoView : public DialogViewBase {};
class NoAdsPackDetailView : public DialogViewBase {};
class PackDetailView : public DialogViewBase {};
class ShopFastView : public DialogViewBase {};
class FakeAdView : public DialogViewBase {};

// Answers a pop-up request "not due" (logged once per run under the dialog's class name).
void AnswerPopupNotDue(GameEvents::PopupEventBase& request, const char* className);

class BeginnerBoxDialog : public GameViewDialogBase<BeginnerBoxView> {
 public:
  static void TryShow(GameEvents::PopupEventBase& request) { AnswerPopupNotDue(request, "BeginnerBoxDialog"); }
};
class MainBeginnerBoxRewardDialog : public GameViewDialogBase<MainBeginnerBoxRewardView> {
 public:
  static void TryShow(GameEvents::PopupEventBase& request) {
    AnswerPopupNotDue(request, "MainBeginnerBoxRewardDialog");
  }
};
class MainComebackRewardDialog : public GameViewDialogBase<MainComebackRewardView> {
 public:
  static void TryShow(GameEvents::PopupEventBase& request) { AnswerPopupNotDue(request, "MainComebackRewardDialog"); }
};
class MainFeedDescDialog : public GameViewDialogBase<MainFeedDescDialogView> {};
class MainFeedSurpriseDialog : public GameViewDialogBase<MainFeedSurpriseView> {};
class MainVideoDialog : public GameViewDialogBase<MainVideoView> {};
class NoAdsPackDetailDialog : public GameViewDialogBase<NoAdsPackDetailView> {};
class PackDetailDialog : public GameViewDialogBase<PackDetailView> {};
class ShopFastDialog : public GameViewDialogBase<ShopFastView> {};
class VFakeAd : public GameViewDialogBase<FakeAdView> {};
