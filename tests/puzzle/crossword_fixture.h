// The crossword screen on the manual clock over the small fixture levels: open a level of a kind, run
// until a condition holds, drag a word through the wheel letters as a finger would.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/input.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "puzzle_fakes.h"
#include "screen_fixture.h"
#include "wheel_drag.h"

namespace puzzle_test {

class CrosswordScreenTest : public ScreenTest {
 protected:
  // The journey labels its levels by groups of three, as the level map fills the label.
  CrosswordScreenTest() : world_(dataDir_.Path().string()) {
    world_.services.levelLabel = [](int level) {
      return std::to_string((level - 1) / 3 + 1) + "-" + std::to_string((level - 1) % 3 + 1);
    };
  }

  PuzzleGameDialog* Open(int level, GameType type = GameType::NEWEST) {
    std::shared_ptr<GamePlayData> data = GamePlayData::NormalGame(world_.services, level);
    data->GameType = type;
    auto* d = manager_->PushDialog<PuzzleGameDialog>();
    EXPECT_NE(d, nullptr);
    if (d) d->Init(data);
    return d;
  }
  bool RunUntil(const std::function<bool()>& done, double seconds = 6) {
    for (double t = 0; t < seconds; t += 1.0 / 64) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // A drag through the wheel letters spelling `word`, as a finger would move.
  void DragWord(PuzzleGameDialog& d, const std::string& word) {
    std::vector<engine::Vector2> path = puzzle_testing::WheelDragPath(d, *manager_->rootCanvas(), word);
    engine::Input::Get().Drag(path);
    Frames(static_cast<int>(path.size()) + 3);
  }
  static bool Found(const GamePlayData& data, const std::string& w) {
    return std::find(data.FoundWords().begin(), data.FoundWords().end(), w) != data.FoundWords().end();
  }

  PuzzleWorld world_;
};

}  // namespace puzzle_test
