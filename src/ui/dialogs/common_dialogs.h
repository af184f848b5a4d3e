// Dialogs of the fixed name table whose screens belong to this subsystem's common dialogs or to later
// subsystems. Each has the view its screen is built on; until their owners fill them in they are
// titled panels with a close button, and they override only what the stack itself relies on. The
// loading dialog, the curtains and the message box are built in ui/common.
#pragma once

#include "ui/common/change_dialog.h"
#include "ui/common/loading_dialog.h"
#include "ui/common/message_dialog.h"
#include "ui/dialogs/account_dialogs.h"
#include "ui/stack/game_view_dialog_base.h"

#include <string>
#include <vector>

class GamePlayData;

// Views
class ShopView : public DialogViewBase {};
class PurchaseSuccessView : public DialogViewBase {};
class MainAccountView : public DialogViewBase {};

class ShopDialog : public GameViewDialogBase<ShopView> {};
class PurchaseSuccessDialog : public GameViewDialogBase<PurchaseSuccessView> {};
class RatingDialog : public GameViewDialogBase<CommonMessageView> {};
class FeedbackDialog : public GameViewDialogBase<CommonMessageView> {};
class MainAccoundDialog : public GameViewDialogBase<MainAccountView> {};
class VMainVideoCoinDetailDialog : public GameViewDialogBase<CommonView> {};

// The level screens live with their subsystems (src/puzzle/screen), which register them.
