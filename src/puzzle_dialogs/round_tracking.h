// The tracking events of the way through a level that the pre-level dialog, the clear dialog and the
// return to the map share.
#pragma once

#include <string>

#include "foundation/ports/game_ports.h"

namespace RoundTracking {

// "enter_pre_level": why the pre-level dialog opened ("auto", "level_btn", ...).
inline void PreLevelOpen(const std::string& reason) {
  Ports::Tracking().LogPreLevelOpen(reason);
}

// "level_clear_record": one step of the way from a clear to the next level.
inline void LevelClearStep(const std::string& step) {
  Ports::Tracking().LogLevelClear(step);
}

}  // namespace RoundTracking
