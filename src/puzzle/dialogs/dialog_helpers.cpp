/*
 * Turns a GroupState into its name as text, giving "NONE" for a value that matches no case.
 */
#include "puzzle/dialogs/dialog_helpers.h"

const char* GroupStateName(GroupState state) {
  switch (state) {
    case GroupState::NONE: return "NONE";
    case GroupState::COMPLETED: return "COMPLETED";
    case GroupState::CURRENT: return "CURRENT";
    case GroupState::LOCKED: return "LOCKED";
    case GroupState::UNLOCKED: return "UNLOCKED";
  }
  return "NONE";
}
