// Dialogs of the fixed name table whose screens belong to this subsystem's common dialogs or to later
// subsystems. Each has the view its screen is built on; until their owners fill them in they are
// titled panels with a close button, and they override only what the stack itself relies on. The
// loading dialog, the curtains and the message box are built in ui/common.
#pragma once

#include "ui/common/change_dialog.h"
#include "ui/common/loading_dialog.h"
#include "ui/common/message_dialog.h"
#include "ui/stack/game_view_dialog_base.h"

// Views
class ShopView : public DialogViewBase {};
class PurchaseSuccessView : public DialogViewBase {};
class DataChangeView : public DialogViewBase {};
class DataConfirmView : public DialogViewBase {};
class MainAccountView : public DialogViewBase {};
class DictionaryView : public DialogViewBase {};
class PuzzleGameView : public DialogViewBase {};

class ShopDialog : public GameViewDialogBase<ShopView> {};
class PurchaseSuccessDialog : public GameViewDialogBase<PurchaseSuccessView> {};
class RatingDialog : public GameViewDialogBase<CommonMessageView> {};
class FeedbackDialog : public GameViewDialogBase<CommonMessageView> {};
class VMainDataChangeDialog : public GameViewDialogBase<DataChangeView> {};
class VMainDataConfirmDialog : public GameViewDialogBase<DataConfirmView> {};
class MainAccoundDialog : public GameViewDialogBase<MainAccountView> {};
class VMainVideoCoinDetailDialog : public GameViewDialogBase<CommonView> {};

class DictionaryDialog : public GameViewDialogBase<DictionaryView> {
 public:
  bool CloseByMask() const override { return true; }
};

// The level screens: the crossword and the daily level (registered under the crossword's name); the
// spelling screen registers itself from its own subsystem.
class PuzzleGameDialog : public GameViewDialogBase<PuzzleGameView> {};
class DailyGameDialog : public PuzzleGameDialog {};
