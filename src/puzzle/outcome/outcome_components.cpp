/*
 * Binds five component classes to fixed name strings; since scene files look components up by
 * these strings, renaming a class must leave its string as it is, or those files must change with
 * it.
 */
#include "puzzle/outcome/outcome_components.h"

#include "engine/core/component_registry.h"
#include "puzzle/outcome/float_area_view.h"
#include "puzzle/outcome/overlay_object.h"
#include "puzzle/outcome/puzzle_game_animator.h"
#include "puzzle/outcome/puzzle_game_outcomes.h"

void RegisterOutcomeComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<FloatAreaView>("FloatAreaView");
  ComponentRegistry::Register<FloatAreaLetterView>("FloatAreaLetterView");
  ComponentRegistry::Register<OverlayObject>("OverlayObject");
  ComponentRegistry::Register<PuzzleGameAnimator>("PuzzleGameAnimator");
  ComponentRegistry::Register<PuzzleGameOutcomes>("PuzzleGameOutcomes");
}
