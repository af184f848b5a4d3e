// The outcomes on the real crossword screen, driven by drags on the manual clock, with offscreen
// pictures of the moments worth a look (written to the temp folder): letters in flight, the praise
// with the cheering mascot, a figure hopping, and the clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/anim/skeleton_animation.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_painter.h"
#include "foundation/core/event_manager.h"
#include "gamedata/tables/table_manager.h"
#include "puzzle/model/game_events.h"
#include "puzzle/outcome/float_area_view.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "puzzle_fakes.h"
#include "screen_fixture.h"
#include "wheel_drag.h"

namespace puzzle_test {
namespace {

// Plays level 1 of the real crossword dialog by simulated wheel drags and checks what follows each
// word: flying letters, praise, mascot clip, figure and level clear. A test opens the screen,
// drags words or applies a hint, then steps a counted number of frames, so an expectation holds
// for that point of the animation and shifts if a duration changes. The fixture's listener counts
// clear events and notes whether a dialog was still on top at that moment. Tables and the decor
// row are set in the constructor, before a screen exists.
class CrosswordOutcomesTest : public ScreenTest {
 protected:
  CrosswordOutcomesTest() : world_(dataDir_.Path().string()) {
    EXPECT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
    auto decor = std::make_shared<VTableBoosterEntry>();
    decor->Id = "decor_03";
    world_.tables.decorBooster = decor;
    listeners_.push_back(VEventManager::Instance()->Listen<GameEvents::OnLevelClear>(
        [this](GameEvents::OnLevelClear&) { clearedWhileOpen = manager_->GetTop(0) != nullptr; ++clears; }));
  }

  // Steps one frame at a time until the dialog reports it has started, for at most 64 * 6 = 384
  // frames. A dialog that never starts gives null, so callers must assert on the result before
  // using it.
  PuzzleGameDialog* Open(int level) {
    std::shared_ptr<GamePlayData> data = GamePlayData::NormalGame(world_.services, level);
    auto* d = manager_->PushDialog<PuzzleGameDialog>();
    if (d) d->Init(data);
    for (int i = 0; i < 64 * 6 && d && !d->Started(); ++i) Frames(1);
    return d && d->Started() ? d : nullptr;
  }
  // The run grows with the path, one frame per point plus three, so a longer word gets more time
  // to be linked and judged before the caller looks.
  void DragWord(PuzzleGameDialog& d, const std::string& word) {
    std::vector<engine::Vector2> path = puzzle_testing::WheelDragPath(d, *manager_->rootCanvas(), word);
    engine::Input::Get().Drag(path);
    Frames(static_cast<int>(path.size()) + 3);
  }
  void Picture(const std::string& name) {
    engine::OffscreenRenderer target(1080, 1920);
    engine::UiPainter::PaintFrame(Eng().GetScene(), target);
    EXPECT_TRUE(target.WritePng(std::filesystem::temp_directory_path() / ("quill_" + name + ".png")));
  }
  // Reads the clip on track 0. A missing skeleton component or an idle track gives an empty
  // string, so a comparison fails cleanly instead of dereferencing null.
  std::string MascotClip(PuzzleGameDialog& d) {
    auto* s = d.View()->dogAnimation->GetComponent<engine::SkeletonAnimation>();
    auto e = s ? s->GetCurrent(0) : nullptr;
    return e ? e->animationName : "";
  }

  PuzzleWorld world_;
  std::vector<std::shared_ptr<VEventListener>> listeners_;
  bool clearedWhileOpen = false;
  int clears = 0;
};

TEST_F(CrosswordOutcomesTest, ARightWordFliesItsLettersThePraiseShowsAndTheMascotCheers) {
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  DragWord(*d, "cats");
  // Three clips count as cheering, so the test does not depend on which of them the word earns.
  const std::set<std::string> cheers{"encourage", "good", "excited"};
  EXPECT_TRUE(cheers.contains(MascotClip(*d))) << MascotClip(*d);
  Frames(36);  // the strip's clip has played: the letters are on their way
  EXPECT_GT(d->View()->floatArea->InFlight(), 0);
  Picture("letters_in_flight");
  Frames(48);
  EXPECT_EQ(d->View()->floatArea->InFlight(), 0);
  EXPECT_TRUE(d->Outcomes()->Praise().IsShowing());
  Frames(4);
  Picture("praise_and_mascot");
}

TEST_F(CrosswordOutcomesTest, AnExtraWordFliesToItsButtonItsFirstRepeatIsSilentAndLaterOnesTipped) {
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  std::vector<std::string> tips;
  listeners_.push_back(VEventManager::Instance()->Listen<GameEvents::PromptShowText>(
      [&](GameEvents::PromptShowText& e) { tips.push_back(e.text); }));
  DragWord(*d, "act");
  Frames(40);
  EXPECT_GT(d->View()->floatArea->InFlight(), 0) << "its letters fly to the extra-words button";
  Frames(64 * 2);
  EXPECT_EQ(d->View()->floatArea->InFlight(), 0);
  // Three repeats with the first one silent leave two tips, and the word is still stored once.
  for (int i = 0; i < 3; ++i) {
    DragWord(*d, "act");
    Frames(64);
  }
  EXPECT_EQ(tips.size(), 2u) << "the first repeat passes without a tip";
  EXPECT_EQ(d->Data()->FoundExtraWords.size(), 1u);
}

TEST_F(CrosswordOutcomesTest, AHintedFigureHopsAlongItsAnswer) {
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  GamePlayData& data = *d->Data();
  CrossAnswer* cast = data.GetCrossAnswer("cast");
  auto* start = dynamic_cast<LetterView*>(cast->Letters()[1]);
  // The overlay bit is set for this answer's order before the overlay is loaded, and the next
  // assertion needs a loaded object, since there must be a figure to hop.
  start->SetOverlayBitMask(Decor, cast->Order);
  ASSERT_NE(start->LoadOverlay(Decor, nullptr), nullptr);
  Frames(30);
  // ApplyHint returns a callable, and the trailing parentheses run it at once. The hint is aimed
  // at index 1, where the figure stands, so the figure should turn up at index 2.
  d->Outcomes()->ApplyHint(RevealReason::RHINT, HintTarget{cast, 1}, nullptr, true)();
  Frames(10);
  Picture("figure_hopping");
  Frames(20);
  auto* next = dynamic_cast<LetterView*>(cast->Letters()[2]);
  ASSERT_TRUE(next->OverlayObjects().contains(Decor));
  EXPECT_TRUE(d->GetTouchEnabled());
}

TEST_F(CrosswordOutcomesTest, TheLastWordClearsTheLevelAndTheEventFollowsTheClose) {
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  // The extra words go first because the third answer clears the level and input is off from then
  // on.
  for (const char* extra : {"act", "scat"}) {
    DragWord(*d, extra);
    Frames(64 * 2);
  }
  for (const char* word : {"cats", "sat", "cast"}) {
    DragWord(*d, word);
    Frames(64 + 32);
  }
  EXPECT_TRUE(d->Outcomes()->IsClearing());
  EXPECT_EQ(MascotClip(*d), "complete");
  EXPECT_FALSE(d->GetTouchEnabled());
  Picture("level_clear");
  // The screen is already clearing here but the event has not gone out; it is counted once within
  // the next 64 * 4 frames.
  EXPECT_EQ(clears, 0);
  Frames(64 * 4);
  EXPECT_EQ(clears, 1);
  EXPECT_FALSE(clearedWhileOpen) << "the clear event goes out once the screen has closed";
}

}  // namespace
}  // namespace puzzle_test
