// What the word guide of the crossword screen hears from the tutorial: a step asks the screen to trace
// a word on the wheel, and to stop again.
#pragma once

#include <memory>
#include <string>

#include "foundation/core/game_event.h"

namespace GameEvents {

// A tutorial step asks the screen to trace `word` (empty: the intro word or the shortest open one).
struct ShowGuide : VGameEventBaseNoDefaultCreate<ShowGuide> {
  std::string word;
  bool force = false;
  bool showHand = false;
  static std::shared_ptr<ShowGuide> Create(std::string word, bool force, bool showHand);
};

struct HideGuide : VGameEventBase<HideGuide> {};

}  // namespace GameEvents
