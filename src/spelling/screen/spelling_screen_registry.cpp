/*
 * Makes the spelling screen's component types known by name and ties the dialog class to its
 * resource name. The screen's own types are registered unconditionally, while those shared with
 * other screens are registered only if their name is still free, so the order in which screens
 * register does not matter for them.
 */
#include "spelling/screen/spelling_screen_registry.h"

#include "engine/core/component_registry.h"
#include "puzzle/outcome/overlay_object.h"
#include "puzzle/screen/booster_btn.h"
#include "puzzle/screen/puzzle_game_hand_layout.h"
#include "spelling/screen/event_trigger.h"
#include "spelling/screen/game2_view.h"
#include "spelling/screen/grid_letter_view.h"
#include "spelling/screen/letter_hint_mask.h"
#include "spelling/screen/puzzle_game2_dialog.h"
#include "spelling/screen/slot_view.h"
#include "ui/fly/res_fly_target.h"
#include "ui/registry/ui_names.h"

namespace spelling {

void RegisterSpellingScreen() {
  using R = engine::ComponentRegistry;
  // These strings are the names scene files use for the types, so renaming a class must leave them
  // as they are.
  R::Register<EventTrigger>("EventTrigger");
  R::Register<Game2View>("Game2View");
  R::Register<Game2SlotView>("Game2SlotView");
  R::Register<Game2GridLetter>("Game2GridLetter");
  R::Register<LetterHintMask>("LetterHintMask");
  R::Register<PuzzleGame2Dialog>("PuzzleGame2Dialog");
  // The crossword screen's controls that this scene uses too.
  if (!R::IsRegistered("BoosterBtn")) R::Register<BoosterBtn>("BoosterBtn");
  // One name stands for the whole group here: if VUserResLabel is present, RegisterFlyComponents
  // is skipped entirely.
  if (!R::IsRegistered("VUserResLabel")) RegisterFlyComponents();
  if (!R::IsRegistered("PuzzleGameHandLayout")) R::Register<PuzzleGameHandLayout>("PuzzleGameHandLayout");
  // The decoration hint's butterflies are copied from their pool's template.
  if (!R::IsRegistered("OverlayObject")) R::Register<OverlayObject>("OverlayObject");
  UINames::AddFixedEntry(DialogClass::Of<PuzzleGame2Dialog>(), PuzzleGame2Dialog::kAssetName);
}

}  // namespace spelling
