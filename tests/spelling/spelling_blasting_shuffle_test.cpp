// Blasting (decoys removed in three uses, the no-target sign, the blasted letters' lost touch, one use
// per tap behind a tutorial step) and the free shuffle (a permutation onto the slots, input locked for
// the spin).
#include <gtest/gtest.h>

#include <set>

#include "booster_fakes.h"
#include "puzzle/screen/booster_btn.h"
#include "spelling/screen/game2_blasting.h"
#include "spelling/screen/game2_shuffle.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling_open.h"
#include "spelling_screen_fixture.h"

namespace spelling_test {
namespace {

// Screen tests with nine blasting items in hand and a tutorial whose running step each test can
// set. Decoys are the grid letters the target can spare. They leave by blasting or by the
// decoration hint, and both ways lower the number that Decoys reports.
class SpellingBlasting : public SpellingScreenTest {
 protected:
  SpellingBlasting() {
    rows.Install();
    world.player.items[ItemType::BLASTING] = 9;
  }
  int CountIn(const std::string& grid, char c) const { return static_cast<int>(std::count(grid.begin(), grid.end(), c)); }
  // The mask object may be missing, which counts as not shown.
  bool MaskShown() const { return View()->pointHintBtn->imgDisabledMask && View()->pointHintBtn->imgDisabledMask->gameObject().ActiveSelf(); }
  // Takes `n` decoys of level 3 out as the decoration hint does.
  void TakeByDecor(int n) {
    std::vector<GridLetter*> decoys;
    // Letters already carrying either status are left out, so repeated calls take new decoys. At
    // least `n` must remain, as the loop indexes the list directly.
    data->GetNonTargetChooseLetterWithoutStatus(ChooseDecor | Blasted, true, decoys);
    for (int i = 0; i < n; ++i) {
      auto* letter = dynamic_cast<Game2GridLetter*>(decoys[static_cast<size_t>(i)]);
      letter->AddStatus(ChooseDecor);
      letter->DisappearImme();
    }
  }
  int Decoys() {
    std::vector<GridLetter*> decoys;
    data->GetNonTargetChooseLetterWithoutStatus(ChooseDecor | Blasted, true, decoys);
    return static_cast<int>(decoys.size());
  }
  Game2View* View() const { return screen->View(); }

  FakeBoosterRows rows;
  StepTutorial* tutorial = Plug<StepTutorial>();
};

TEST_F(SpellingBlasting, SixDecoysGoAsFourThenOneThenOneWithTheMaskAtTheThirdUse) {
  ASSERT_TRUE(Open(3));  // "stone" among sixteen letters: eleven decoys
  TakeByDecor(5);
  ASSERT_EQ(Decoys(), 6) << "decoys taken by the decoration hint never count";
  const std::vector<int> left{2, 1, 0};
  for (int use = 0; use < 3; ++use) {
    SCOPED_TRACE(use);
    screen->ToolBlasting->TriggerBlasting();
    // Six decoys fall to two, one and none: four go at the first use, then one at each of the next
    // two.
    EXPECT_EQ(Decoys(), left[static_cast<size_t>(use)]);
    EXPECT_EQ(MaskShown(), use == 2);
    EXPECT_FALSE(screen->InputOn());
    // Long enough for the input lock to end before the next use.
    Seconds(1.5);
    EXPECT_TRUE(screen->InputOn());
  }
  // The blasted six alone print as "#"; the five taken by the decoration hint do not.
  EXPECT_EQ(CountIn(Grid(), '#'), 6);
  EXPECT_EQ(world.player.items[ItemType::BLASTING], 6);
  // Sounds go by use and not by letter: the first use takes four letters with one launch and one
  // burst.
  EXPECT_EQ(Count("blasting_launch"), 3);
  EXPECT_EQ(Count("blasting_explode"), 3);
  EXPECT_EQ(tutorial->finished, std::vector<std::string>{"step28"});
  // The target's letters all stay, and the level can still be won.
  Spell("stone");
  Seconds(3);
  EXPECT_EQ(clears.size(), 1u);
}

TEST_F(SpellingBlasting, TwoDecoysGoOneAtATimeAndNoneLeftShowsTheSignWithoutCharging) {
  ASSERT_TRUE(Open(1));  // "tea" over t e a x e: decoys x and one e
  screen->ToolBlasting->TriggerBlasting();
  EXPECT_EQ(Decoys(), 1);
  EXPECT_FALSE(MaskShown());
  Seconds(1.5);
  screen->ToolBlasting->TriggerBlasting();
  EXPECT_EQ(Decoys(), 0);
  EXPECT_TRUE(MaskShown());
  Seconds(1.5);
  // Drops the two payments made above, so an empty list proves that the third use cost nothing.
  world.player.costs.clear();
  screen->ToolBlasting->TriggerBlasting();
  EXPECT_TRUE(View()->blastingNoTargetSign->ActiveSelf());
  EXPECT_TRUE(world.player.costs.empty());
  // With nothing to blast, input is not locked even for a moment.
  EXPECT_TRUE(screen->InputOn());
  // The spare e was the last one, so the first three letters still spell the target.
  EXPECT_EQ(Grid().substr(0, 3), "tea");
}

TEST_F(SpellingBlasting, NoDecoyStillFinishesTheTutorialStepAndSendsSpelledLettersBack) {
  ASSERT_TRUE(Open(1));
  for (GridLetter* g : data->AllChooseLetters)
    if (g->Content == "x") g->SetStatus(Blasted);
  // With x blasted above, the spare e is the last decoy, so the blasting below finds none.
  TakeByDecor(1);
  Spell("t");
  screen->ToolBlasting->TriggerBlasting();
  // The t goes back to the grid although nothing was blasted or paid for.
  EXPECT_EQ(Row(), "___");
  EXPECT_TRUE(View()->blastingNoTargetSign->ActiveSelf());
  EXPECT_TRUE(world.player.costs.empty());
  EXPECT_EQ(tutorial->finished, std::vector<std::string>{"step28"});
}

TEST_F(SpellingBlasting, ABlastedLetterCannotBeSpelledDuringItsClip) {
  ASSERT_TRUE(Open(1));
  screen->ToolBlasting->TriggerBlasting();
  std::vector<GridLetter*> blasted = data->GetChooseLettersByStatus(false, Blasted, false);
  ASSERT_EQ(blasted.size(), 1u);
  auto* letter = dynamic_cast<Game2GridLetter*>(blasted[0]);
  EXPECT_FALSE(letter->TouchEnabled());
  // By now the input lock is over while the letter's clip still runs. The assertion below rules
  // out the lock, so the ignored tap is down to the letter's own lost touch.
  Seconds(0.65);
  ASSERT_TRUE(screen->InputOn());
  TapOn(*letter);
  EXPECT_EQ(Row(), "___");
}

TEST_F(SpellingBlasting, TapsWhileATutorialStepRunsChargeOnce) {
  ASSERT_TRUE(Open(3));
  // Any step name will do here: a running step makes the use wait.
  tutorial->running = "step9";
  screen->ToolBlasting->OnBlasting();
  screen->ToolBlasting->OnBlasting();
  EXPECT_EQ(world.player.items[ItemType::BLASTING], 9);
  tutorial->EndStep();
  Seconds(0.4);
  EXPECT_EQ(world.player.items[ItemType::BLASTING], 9) << "the use waits half a second after the step";
  // Brings the time since the step's end to 0.6 s, past the half second.
  Seconds(0.2);
  EXPECT_EQ(world.player.items[ItemType::BLASTING], 8);
  // Time enough for a second waiting use to be charged; the count stays at 8, so the two taps
  // became one use.
  Seconds(2);
  EXPECT_EQ(world.player.items[ItemType::BLASTING], 8);
  screen->ToolBlasting->OnBlasting();
  EXPECT_EQ(world.player.items[ItemType::BLASTING], 7) << "with no step running the use comes at once";
}

// Needs no screen: decoys are worked out from the play data and the grid letters.
class SpellingDecoys : public testing_support::EngineTest {};

TEST_F(SpellingDecoys, ADoubledTargetLetterKeepsItsCopiesOutOfTheDecoys) {
  puzzle_test::PuzzleWorld world(dataDir_.Path().string(), R"({"1": {"ans": ["geese"], "ansfreq": [1],
      "layout": [[0, 0, 1]], "w": 5, "h": 1, "ext": [], "allchars": "geesexey"}})");
  world.services.newGameMode = true;
  world.services.spellingPlay = Game2PlayData::Factory(world.services);
  std::vector<std::unique_ptr<GridLetter>> grid;
  bool retrieved = false;
  auto data = OpenSpellingLevel(world, 1, grid, retrieved);
  ASSERT_TRUE(data);
  std::vector<GridLetter*> decoys;
  data->GetNonTargetChooseLetterWithoutStatus(ChooseDecor | Blasted, true, decoys);
  std::string text;
  for (GridLetter* g : decoys) text += g->Content;
  // Sorted because the order of the decoys does not matter here, only which letters they are.
  std::sort(text.begin(), text.end());
  // "geese" needs g, s and three e's. The grid "geesexey" has four e's, so one e is spare along
  // with x and y.
  EXPECT_EQ(text, "exy") << "three of the four e stay for the target";
}

TEST_F(SpellingBlasting, ShuffleIsAPermutationOntoTheSlotsWithInputLockedForTheSpin) {
  ASSERT_TRUE(Open(3));
  Game2Shuffle& shuffle = *screen->ToolShuffle;
  const float lock = shuffle.LockSeconds();
  // The checks below stand 0.05 s on each side of the lock's end, so a very short lock would leave
  // them nothing to measure.
  ASSERT_GT(lock, 0.1f);
  world.player.costs.clear();
  shuffle.OnShuffle();
  EXPECT_FALSE(screen->InputOn());
  Seconds(View()->timeToCenter * 0.5);
  float turned = 0;
  // The largest turn is taken, as a single letter might be near zero at this moment.
  for (Game2GridLetter* l : shuffle.LettersInChoose) turned = std::max(turned, std::abs(l->transform().LocalRotation()));
  EXPECT_GT(turned, 1.f) << "the letters spin";
  // Together with the half flight already waited, this reaches 0.05 s before the lock ends; the
  // next 0.1 s crosses it.
  Seconds(lock - View()->timeToCenter * 0.5 - 0.05);
  EXPECT_FALSE(screen->InputOn());
  Seconds(0.1);
  EXPECT_TRUE(screen->InputOn());
  // Lets the letters come to rest before their places and angles are compared.
  Seconds(0.5);
  ASSERT_EQ(shuffle.LettersInChoose.size(), shuffle.Slots().size());
  std::set<std::pair<int, int>> coordinates;
  for (size_t i = 0; i < shuffle.LettersInChoose.size(); ++i) {
    Game2GridLetter* l = shuffle.LettersInChoose[i];
    const engine::Vector2 p = l->Rect()->AnchoredPosition();
    // Letter i must stand on slot i, so the letter list follows the new arrangement.
    EXPECT_NEAR(p.x, shuffle.Slots()[i].Pos.x, 0.01);
    EXPECT_NEAR(p.y, shuffle.Slots()[i].Pos.y, 0.01);
    EXPECT_NEAR(l->transform().LocalRotation(), 0, 0.01);
    coordinates.insert(l->Coordinate);
  }
  // A set drops repeats, so two letters sharing a coordinate would make it smaller than the slot
  // list.
  EXPECT_EQ(coordinates.size(), shuffle.Slots().size()) << "every slot holds one letter";
  EXPECT_TRUE(world.player.costs.empty()) << "shuffling is free";
  // A free shuffle still counts as a use and is tracked as an item cost.
  EXPECT_EQ(data->GetInGameItemUsage(ItemType::SHUFFLE), 1);
  EXPECT_EQ(Count("shuffle"), 1);
  const std::vector<std::string> tracked = Tracked();
  EXPECT_TRUE(std::find(tracked.begin(), tracked.end(), "item_cost:SHUFFLE") != tracked.end());
  // Level 3's blasting gift closes its step at entry; the shuffle closes the hint step.
  EXPECT_EQ(tutorial->finished, (std::vector<std::string>{"step28", "step3"}));
}

}  // namespace
}  // namespace spelling_test
