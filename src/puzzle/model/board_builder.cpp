/*
 * Places a puzzle's answers on the board character by character, in one go or spread over frames.
 * BuildBoard simply repeats PlaceUntilYield until it answers false. The current answer and
 * character survive between calls, the grid map lets crossing words share a cell, and the word's
 * cells are gathered until CloseAnswer turns them into a CrossAnswer.
 */
#include "puzzle/model/board_builder.h"

void BuildBoard(GamePlayData& data, const CellFactory& makeCell) {
  BoardBuildSteps steps(data, makeCell);
  while (steps.PlaceUntilYield()) {
  }
}

bool BoardBuildSteps::PlaceUntilYield() {
  const Puzzle& puzzle = data_.Puzzle;
  // An answer without a layout, or a layout without an answer, is ignored.
  const size_t answers = std::min(puzzle.Answer.size(), puzzle.Layouts.size());
  while (!done_) {
    if (answer_ >= answers) {
      data_.RetrieveAnswerState();
      done_ = true;
      break;
    }
    const std::string& word = puzzle.Answer[answer_];
    if (character_ < word.size() && PlaceCharacter(answer_, character_)) {
      ++character_;
      // The counter runs from 0 to 6, so the seventh character placed finds 6 and yields.
      if (placedSinceYield_ >= kCharactersPerFrame - 1) {
        placedSinceYield_ = 0;
        return true;
      }
      ++placedSinceYield_;
      continue;
    }
    CloseAnswer(answer_);
    ++answer_;
    character_ = 0;
  }
  return false;
}

bool BoardBuildSteps::PlaceCharacter(size_t answer, size_t character) {
  const Puzzle& puzzle = data_.Puzzle;
  const auto [width, height] = puzzle.CrossSize;
  auto [x, y, direction] = puzzle.Layouts[answer];
  // Layout (2, 3, 1) puts character 2 at (4, 3).
  if (direction == 1) x += static_cast<int>(character);
  else y += static_cast<int>(character);
  if (x < 0 || y < 0 || x >= width || y >= height) return false;  // the rest of the word lies outside too
  // A reference into the map: assigning it below stores the new cell for later crossings.
  LetterCell*& cell = grid_[{x, y}];
  if (!cell) {
    cell = makeCell_({x, y});
    cell->Init({x, y});
    data_.AddCell(cell);
  }
  ++cell->Repeat;
  cell->UpdateState(LetterState::HIDE, puzzle.Answer[answer].substr(character, 1), true, RevealReason::NONE);
  cells_.push_back(cell);
  const int order = answer < puzzle.Order.size() ? puzzle.Order[answer] : static_cast<int>(answer);
  data_.AddCellMappingOrder({x, y}, order);
  return true;
}

void BoardBuildSteps::CloseAnswer(size_t answer) {
  const Puzzle& puzzle = data_.Puzzle;
  const std::string& word = puzzle.Answer[answer];
  // Must follow the same fallback as PlaceCharacter, or cells and answer would disagree on the
  // order.
  const int order = answer < puzzle.Order.size() ? puzzle.Order[answer] : static_cast<int>(answer);
  const int direction = std::get<2>(puzzle.Layouts[answer]);
  data_.AddAnswer(std::make_unique<CrossAnswer>(std::move(cells_), word, direction, order, data_.bonusWords.contains(word)));
  cells_.clear();
}

// A deque keeps earlier cells at their address as it grows, so pointers already handed out stay
// valid.
LetterCell* BoardCells::Make(CellCoordinate) { return &cells_.emplace_back(); }
