// The wheel shuffle: the guided order (a word from the top slot counter-clockwise, the rest after it),
// the "IS_SHUFFLE" switch from guided to random after a find, and the locked turn.
#include <gtest/gtest.h>

#include "booster_fixture.h"
#include "engine/core/engine.h"
#include "engine/io/prefs.h"

namespace puzzle_test {
namespace {

using ShuffleTest = BoosterScreenTest;

std::vector<std::string> Split(const std::string& letters) {
  std::vector<std::string> out;
  for (char c : letters) out.emplace_back(1, c);
  return out;
}

TEST(GuidedShuffleOrder, TheWordReadsCounterClockwiseFromTheTopAndTheRestFillTheOtherSide) {
  struct Case {
    const char* wheel;
    const char* word;
    std::vector<size_t> order;
  };
  for (const Case& c : {
           Case{"cab", "abc", {1, 0, 2}},          // A on top, B next counter-clockwise, C clockwise
           Case{"etea", "tee", {1, 3, 2, 0}},      // two E letters take two different slots
           Case{"dogx", "dzg", {0, 3, 1, 2}},      // a character not on the wheel is skipped
           Case{"ab", "", {0, 1}},
       }) {
    SCOPED_TRACE(c.wheel);
    EXPECT_EQ(PuzzleGameDialog::GuidedShuffleOrder(Split(c.wheel), c.word), c.order);
  }
}

TEST_F(ShuffleTest, ShufflesAreGuidedUntilAWordIsFoundAndRandomFromThenOn) {
  engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
  prefs.DeleteKey("IS_SHUFFLE");
  PuzzleGameDialog* d = Open(1);
  ASSERT_NE(d, nullptr);
  VPuzzleManager& puzzles = *world_.manager;
  EXPECT_EQ(puzzles.shuffleIndex, 0) << "level 1 is not a word-order level";
  auto wheelWord = [&] {
    std::string s;
    for (ChooseAreaLetter* l : d->LettersInChoose()) s += l->Content();
    return s;
  };
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const std::string word = d->Data()->GetNewLongestAnswer(puzzles.shuffleIndex).value();
    d->OnShuffle();
    const std::string now = wheelWord();
    std::string ccw(1, now[0]);
    for (size_t k = now.size() - 1; ccw.size() < word.size(); --k) ccw += now[k];
    EXPECT_EQ(ccw, word) << now;
    EXPECT_EQ(prefs.GetInt("IS_SHUFFLE", 0), 1);
    EXPECT_EQ(puzzles.shuffleIndex, i + 1);
    // The wheel's slots follow the letters, so a drag links what it shows.
    for (size_t k = 0; k < d->LettersInChoose().size(); ++k) EXPECT_EQ(d->Wheel().Letters()[k].content, now.substr(k, 1));
    EXPECT_FALSE(d->GetTouchEnabled()) << "no word is linked while the letters move";
    Seconds(0.71);
    EXPECT_TRUE(d->GetTouchEnabled());
  }
  const std::vector<const TrackingEvent*> costs = tracking_.Named("item_cost");
  ASSERT_EQ(costs.size(), 2u);
  EXPECT_EQ(Param(*costs[0], "itemType"), "SHUFFLE");
  EXPECT_EQ(d->Data()->inGameItemUsage[ItemType::SHUFFLE], 2);
  DragWord(*d, "cats");
  EXPECT_EQ(prefs.GetInt("IS_SHUFFLE", 0), -1);
  Seconds(2);
  const int index = puzzles.shuffleIndex;
  d->OnShuffle();
  EXPECT_EQ(puzzles.shuffleIndex, index) << "random shuffles leave the guide index";
  EXPECT_EQ(prefs.GetInt("IS_SHUFFLE", 0), -1);
}

TEST_F(ShuffleTest, AWordOrderLevelStartsTheGuideAtTheSecondWordAndTheFishArePokedAtTheWheel) {
  engine::Engine::Current().GetPrefs().DeleteKey("IS_SHUFFLE");
  world_.manager->WordOrderLevels = {2};
  PuzzleGameDialog* d = Open(2);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(world_.manager->shuffleIndex, 1);
  d->OnShuffle();
  EXPECT_EQ(fish_.pokes, std::vector<float>{3.8f});
}

}  // namespace
}  // namespace puzzle_test
