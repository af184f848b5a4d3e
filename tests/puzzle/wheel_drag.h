// The pointer path a finger takes through the wheel letters spelling a word: each letter once, with a
// few points between letters so the drag passes through the sectors on the way.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "puzzle/screen/puzzle_game_dialog.h"

namespace puzzle_testing {

inline std::vector<engine::Vector2> WheelDragPath(PuzzleGameDialog& d, engine::Canvas& canvas, const std::string& word) {
  std::vector<engine::Vector2> path;
  std::vector<bool> used(d.LettersInChoose().size(), false);
  for (char ch : word) {
    for (size_t i = 0; i < d.LettersInChoose().size(); ++i) {
      ChooseAreaLetter* l = d.LettersInChoose()[i];
      if (used[i] || l->Content() != std::string(1, ch)) continue;
      used[i] = true;
      engine::Vector2 p = canvas.WorldToScreenPoint(l->transform().Position());
      if (!path.empty()) {
        engine::Vector2 from = path.back();
        for (int k = 1; k < 4; ++k) path.push_back(from + (p - from) * (k / 4.f));
      }
      path.push_back(p);
      break;
    }
  }
  return path;
}

}  // namespace puzzle_testing
