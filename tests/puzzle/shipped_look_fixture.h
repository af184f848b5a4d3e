// The crossword screen over the shipped levels on the 1080 x 1920 screen, with a way to write what it
// draws to the temporary folder (quillmere_crossword_*.png) for a person to look at.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_painter.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "puzzle_fakes.h"
#include "screen_fixture.h"

namespace puzzle_test {

inline std::string ShippedLevels() {
  std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/resources/levels/level_en_1.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CrosswordLookTest : public ScreenTest {
 protected:
  CrosswordLookTest() : world_(dataDir_.Path().string(), ShippedLevels()) { world_.tables.maxLevel = 3000; }

  PuzzleGameDialog* Open(int level) {
    auto* d = manager_->PushDialog<PuzzleGameDialog>();
    if (d) d->Init(std::shared_ptr<GamePlayData>(GamePlayData::NormalGame(world_.services, level)));
    return d;
  }
  void Picture(const std::string& name, engine::OffscreenRenderer& target) {
    engine::UiPainter::PaintFrame(Eng().GetScene(), target);
    EXPECT_TRUE(target.WritePng(std::filesystem::temp_directory_path() / ("quillmere_crossword_" + name + ".png")));
  }
  PuzzleWorld world_;
};

}  // namespace puzzle_test
