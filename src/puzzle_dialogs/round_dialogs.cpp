/*
 * Connects the dialogs around a level to two registries: one finds a component class by the name a
 * scene file gives it, the other finds the asset name of a dialog class. Shared widgets go in
 * first, then the views and dialogs, and the asset names last. Each dialog here gets an entry in
 * both.
 */
#include "puzzle_dialogs/round_dialogs.h"

#include "engine/core/component_registry.h"
#include "puzzle_dialogs/dictionary_dialog.h"
#include "puzzle_dialogs/extra_words_dialog.h"
#include "puzzle_dialogs/game_background_dialog.h"
#include "puzzle_dialogs/game_clear_dialog.h"
#include "puzzle_dialogs/pre_game_dialog.h"
#include "puzzle/screen/booster_btn.h"
#include "puzzle/screen/puzzle_game_hand_layout.h"
#include "ui/fly/res_fly_target.h"
#include "ui/registry/dialog_declarations.h"
#include "ui/registry/ui_names.h"
#include "ui/widgets/page_snap_scroller.h"
#include "ui/widgets/widget_components.h"

void InitRoundDialogs() {
  using R = engine::ComponentRegistry;
  // The widgets their scenes are made of.
  RegisterWidgetComponents();
  RegisterFlyComponents();
  // The strings are the keys scene files use, so a renamed class must keep its old string or the
  // scenes must change with it.
  R::Register<PageSnapScroller>("PageSnapScroller");
  R::Register<BoosterBtn>("BoosterBtn");
  R::Register<PuzzleGameHandLayout>("PuzzleGameHandLayout");
  // Views and dialogs
  R::Register<MainPreGameLevelView>("MainPreGameLevelView");
  R::Register<MainPreGameView>("MainPreGameView");
  R::Register<MainPreGameDialog>("MainPreGameDialog");
  R::Register<GameClearView>("GameClearView");
  R::Register<VGameClearDialog>("VGameClearDialog");
  R::Register<GameBackgroundDialogView>("GameBackgroundDialogView");
  R::Register<GameBackgroundDialog>("GameBackgroundDialog");
  R::Register<ExtraWordsView>("ExtraWordsView");
  R::Register<ExtraWordsDialog>("ExtraWordsDialog");
  R::Register<DictionaryItemView>("DictionaryItemView");
  R::Register<DictionaryView>("DictionaryView");
  R::Register<DictionaryDialog>("DictionaryDialog");
  // Names: the dictionary belongs to the fixed table, the others carry declarations.
  UINames::Modify().SetMapping(DialogClass::Of<DictionaryDialog>(), DictionaryDialog::AssetName);
  using A = DialogAssetNameAttribute;
  // Each entry pairs a dialog class with its own AssetName constant, for example MainPreGameDialog
  // with "Main_Pre_Game_Dialog". A dialog added above needs its name declared here as well.
  for (const A& declaration : {A::Of<GameBackgroundDialog>(GameBackgroundDialog::AssetName),
                               A::Of<MainPreGameDialog>(MainPreGameDialog::AssetName),
                               A::Of<VGameClearDialog>(VGameClearDialog::AssetName),
                               A::Of<ExtraWordsDialog>(ExtraWordsDialog::AssetName)})
    declaration.Register();
}
