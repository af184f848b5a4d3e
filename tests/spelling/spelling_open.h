// Opens a level as the spelling screen does: play state, slot row, grid letters (owned by `grid`).
// `retrieved` tells whether a snapshot was applied.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzle/puzzle_fakes.h"
#include "spelling/model/game2_play_data.h"

namespace spelling_test {

inline std::unique_ptr<Game2PlayData> OpenSpellingLevel(puzzle_test::PuzzleWorld& world, int level,
                                                        std::vector<std::unique_ptr<GridLetter>>& grid,
                                                        bool& retrieved) {
  std::unique_ptr<GamePlayData> made = GamePlayData::NormalGame(world.services, level);
  auto data = std::unique_ptr<Game2PlayData>(dynamic_cast<Game2PlayData*>(made.release()));
  if (!data) return nullptr;
  retrieved = data->RetrievePlayState();
  BuildSlotRow(*data, world.cells.Factory());
  data->RetrieveDisplayArea();
  grid.clear();
  for (char c : data->GetAllLetters()) {
    grid.push_back(std::make_unique<GridLetter>(std::string(1, c), static_cast<int>(grid.size())));
    data->AllChooseLetters[grid.size() - 1] = grid.back().get();
  }
  data->RetrieveChooseArea();
  return data;
}

}  // namespace spelling_test
