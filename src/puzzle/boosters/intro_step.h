// What a tutorial step lifts above its mask on a level screen: the cells of a Letter-mask step, and the
// error line of a ChooseLetter-mask step that matches nothing. Shared by the crossword and the spelling
// screen; the step record and the finder interface are the tutorial's vocabulary (intro_types.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/ports/intro_types.h"

namespace engine {
class RectTransform;
}  // namespace engine
class GamePlayData;
class LetterCell;

// What both level screens lift for a Letter-mask step. The cells of the answer spelling `word`
// ("[extra]"/"[bonus]": the level's first such word; empty: every answer's cells, each once); none
// when no answer spells it.
std::optional<std::vector<LetterCell*>> FindAnswerCells(const GamePlayData& data, std::string word);
// The rectangles of the step's cells; the parameter becomes "[extra]" or "[bonus]" for a step that
// finishes on such a word. Logs and lifts nothing when no cell matches.
std::vector<engine::RectTransform*> LetterMaskHighlights(VIntroStep& step, const GamePlayData& data);
// The error line of a ChooseLetter-mask step whose letters the screen does not show.
void LogChooseLetterMiss(const VIntroStep& step);
