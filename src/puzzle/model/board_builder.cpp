#include "puzzle/model/board_builder.h"

#include <map>

void BuildBoard(GamePlayData& data, const CellFactory& makeCell) {
  const Puzzle& puzzle = data.Puzzle;
  const auto [width, height] = puzzle.CrossSize;
  std::map<CellCoordinate, LetterCell*> grid;
  for (size_t i = 0; i < puzzle.Answer.size() && i < puzzle.Layouts.size(); ++i) {
    auto [x, y, direction] = puzzle.Layouts[i];
    const std::string& word = puzzle.Answer[i];
    const int order = i < puzzle.Order.size() ? puzzle.Order[i] : static_cast<int>(i);
    std::vector<LetterCell*> cells;
    for (char c : word) {
      if (x < 0 || y < 0 || x >= width || y >= height) break;  // the rest of the word lies outside too
      LetterCell*& cell = grid[{x, y}];
      if (!cell) {
        cell = makeCell({x, y});
        cell->Init({x, y});
        data.AddCell(cell);
      }
      ++cell->Repeat;
      cell->UpdateState(LetterState::HIDE, std::string(1, c), true, RevealReason::NONE);
      cells.push_back(cell);
      data.AddCellMappingOrder({x, y}, order);
      if (direction == 1) ++x;
      else ++y;
    }
    data.AddAnswer(std::make_unique<CrossAnswer>(std::move(cells), word, direction, order, data.bonusWords.contains(word)));
  }
  data.RetrieveAnswerState();
}

LetterCell* BoardCells::Make(CellCoordinate) { return &cells_.emplace_back(); }
