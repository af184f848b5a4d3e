// Pictures of the crossword screen's tutorial guide and video buttons drawn offscreen at 1080 x 1920,
// written to the temporary folder (quillmere_crossword_guide.png, quillmere_crossword_videos.png) for
// a person to look at: the hand half-way along a word with its trail, the free-hint offer with its tag
// and the coin video counting down.
#include <gtest/gtest.h>

#include <filesystem>

#include "both_videos.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_painter.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/texts/localization_manager.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "puzzle_fakes.h"
#include "screen_fixture.h"
#include "scripted_ports.h"

namespace puzzle_test {
namespace {

class GuideVideoLookTest : public ScreenTest {
 protected:
  GuideVideoLookTest() : world_(dataDir_.Path().string()) {}

  void Picture(const std::string& name, engine::OffscreenRenderer& target) {
    engine::UiPainter::PaintFrame(Eng().GetScene(), target);
    EXPECT_TRUE(target.WritePng(std::filesystem::temp_directory_path() / ("quillmere_crossword_" + name + ".png")));
  }
  PuzzleWorld world_;
  BothVideos& videos_ = Plug<BothVideos>();
};

TEST_F(GuideVideoLookTest, TheGuideHandAndBothVideoButtonsDrawLegibly) {
  engine::OffscreenRenderer target(1080, 1920);
  ASSERT_TRUE(target.IsValid());
  ASSERT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
  VLocalizationManager::Instance()->Init();
  videos_.coinCoolDown = 272;
  auto* d = manager_->PushDialog<PuzzleGameDialog>();
  ASSERT_NE(d, nullptr);
  d->Init(GamePlayData::NormalGame(world_.services, 1));
  for (int i = 0; i < 400 && !d->Started(); ++i) Frames(1);
  ASSERT_TRUE(d->Started());
  Seconds(1.5);  // the free-hint offer idles
  Picture("videos", target);
  EXPECT_TRUE(d->View()->tbVideo->gameObject().ActiveSelf());
  EXPECT_EQ(d->View()->tbVideo->txtTimer->GetText(), "04:32");

  d->ShowGuide("cats", false, true);
  Seconds(1.1);  // faded in, on its way from the first letter to the second
  Picture("guide", target);
  EXPECT_TRUE(d->GuidePlaying());
}

}  // namespace
}  // namespace puzzle_test
