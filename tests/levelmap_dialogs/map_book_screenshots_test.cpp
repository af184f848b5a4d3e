// Offscreen 1080 x 1920 pictures of the map book over the shipped tables, for a person to check by eye:
// the decoration pages of a player at level 12 (one decoration unlocked, two locked), the fish pages,
// the booster bubble open, and a chapter not reached. Written to $QUILL_SCREENSHOT_DIR (the temporary
// folder without it); each must have drawn something.
#include <cstdlib>
#include <filesystem>

#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_frame.h"
#include "map_book_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace map_book_test;

fs::path OutputDir() {
  const char* dir = std::getenv("QUILL_SCREENSHOT_DIR");
  fs::path out = dir ? fs::path(dir) : fs::temp_directory_path() / "quillmere_map_book";
  fs::create_directories(out);
  return out;
}

class MapBookScreenshots : public MapBookTest {
 protected:
  void SetUp() override {
    shipped = true;
    MapBookTest::SetUp();
    target_ = std::make_unique<engine::OffscreenRenderer>(1080, 1920);
    ASSERT_TRUE(target_->IsValid());
    engine::UiFrame::Get().SetTarget(target_.get());
  }
  void TearDown() override { engine::UiFrame::Get().SetTarget(nullptr); }
  void Shoot(const std::string& name) {
    Eng().StepSeconds(0.5);
    const fs::path file = OutputDir() / (name + ".png");
    ASSERT_TRUE(target_->WritePng(file)) << file;
    EXPECT_GT(fs::file_size(file), 20000u) << name << " looks empty";
  }

  std::unique_ptr<engine::OffscreenRenderer> target_;
};

TEST_F(MapBookScreenshots, DecorationsFishBubbleAndALockedChapter) {
  MainMapBookDialog* book = Open(12, false);
  ASSERT_NE(book, nullptr);
  Shoot("map_book_decorations");
  book->View()->boosterBtn->Click();
  Shoot("map_book_booster_bubble");
  book->OnClickCloseChat();
  book->StateChange(State::FISH);
  Shoot("map_book_fish");
  book->OnClickChapter(3);
  Shoot("map_book_locked_chapter");
}

}  // namespace
