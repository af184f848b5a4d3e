/*
 * Makes the level screens' component classes known to the engine's registry by name, then gives
 * the two dialog classes their asset name. The registrations stand on their own, but the two name
 * entries at the end depend on their order.
 */
#include "puzzle/screen/puzzle_screens.h"

#include "engine/core/component_registry.h"
#include "puzzle/boosters/pre_bonus_bird_modifier.h"
#include "puzzle/outcome/outcome_components.h"
#include "puzzle/screen/booster_btn.h"
#include "puzzle/screen/choose_area_letter.h"
#include "puzzle/screen/letter_view.h"
#include "puzzle/screen/linked_letter_view.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "puzzle/screen/puzzle_game_hand_layout.h"
#include "puzzle/screen/puzzle_game_view.h"
#include "puzzle/screen/screen_pool.h"
#include "puzzle/screen/tap_receiver.h"
#include "ui/registry/ui_names.h"

namespace puzzle {

void InitPuzzleScreens() {
  using R = engine::ComponentRegistry;
  // The keys are plain strings, so renaming a class does not rename its key.
  R::Register<PuzzleGameView>("PuzzleGameView");
  R::Register<LetterView>("LetterView");
  R::Register<ChooseAreaLetter>("ChooseAreaLetter");
  R::Register<LinkedLetterView>("LinkedLetterView");
  R::Register<LinkingLetterView>("LinkingLetterView");
  R::Register<FloatAreaView>("FloatAreaView");
  R::Register<OverlayObject>("OverlayObject");
  R::Register<TapReceiver>("TapReceiver");
  R::Register<ScreenPool>("ScreenPool");
  R::Register<BoosterBtn>("BoosterBtn");
  R::Register<PuzzleGameHandLayout>("PuzzleGameHandLayout");
  R::Register<PuzzleGameNodeReversor>("PuzzleGameNodeReversor");
  R::Register<PuzzleGameDialog>("PuzzleGameDialog");
  R::Register<DailyGameDialog>("DailyGameDialog");
  RegisterOutcomeComponents();
  R::Register<PreBonusBirdModifier>("PreBonusBirdModifier");
  // A name given to two classes maps back to the later one: "Game_Dialog" names the daily screen.
  UINames::AddFixedEntry(DialogClass::Of<PuzzleGameDialog>(), PuzzleGameDialog::kAssetName);
  // Both classes share one asset name. This entry must stay second: with the two swapped, the name
  // would map back to PuzzleGameDialog.
  UINames::AddFixedEntry(DialogClass::Of<DailyGameDialog>(), PuzzleGameDialog::kAssetName);
}

}  // namespace puzzle
