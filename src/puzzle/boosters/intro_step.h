// The tutorial's step record as the level screens read it to find what a step lifts above its mask,
// and the finder interface the tutorial asks of a level screen. Shared by the crossword and the
// spelling screen; the tutorial itself lives elsewhere and is reached through seams.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
}  // namespace engine
class GamePlayData;
class LetterCell;

enum class MaskType { None = 0, Letter = 1, ChooseLetter = 2 };

// Tutorial triggers the level screens read besides the ones they send.
enum class IntroFinishTrigger { FunctionUnlock = 30, FindExtraWord = 41, FindBonusWord = 42 };

struct VIntroStep {
  std::string Id;
  MaskType Mask = MaskType::None;
  std::string MaskParam;
  int FinishTrigger = 0;  // an IntroTrigger number
};

// Asked when a step with a Letter or ChooseLetter mask starts; an empty list lifts nothing.
class IIntroHighlightFinder {
 public:
  virtual ~IIntroHighlightFinder() = default;
  virtual std::vector<engine::RectTransform*> FindHighlights(VIntroStep& step) = 0;
};

// What both level screens lift for a Letter-mask step. The cells of the answer spelling `word`
// ("[extra]"/"[bonus]": the level's first such word; empty: every answer's cells, each once); none
// when no answer spells it.
std::optional<std::vector<LetterCell*>> FindAnswerCells(const GamePlayData& data, std::string word);
// The rectangles of the step's cells; the parameter becomes "[extra]" or "[bonus]" for a step that
// finishes on such a word. Logs and lifts nothing when no cell matches.
std::vector<engine::RectTransform*> LetterMaskHighlights(VIntroStep& step, const GamePlayData& data);
// The error line of a ChooseLetter-mask step whose letters the screen does not show.
void LogChooseLetterMiss(const VIntroStep& step);
