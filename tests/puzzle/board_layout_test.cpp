/*
 * Checks the geometry of the crossword board and the stepwise building of its cells. The geometry
 * tests call plain functions with worked numbers: cell positions, appear delays and wheel letter
 * scales. The building tests make a play from answers, layouts and a size, run the steps until
 * they stop yielding, then look at the cells the answers hold. The last test holds the stepwise
 * build against the one that runs in a single call.
 */
#include <gtest/gtest.h>

#include "puzzle/screen/board_layout.h"
#include "puzzle_fakes.h"
#include "support/engine_fixture.h"

namespace {

using puzzle_test::PuzzleWorld;

// The scale is the smaller of width and height divided by what the grid needs at pitch 100, up to
// a cap. For 300 by 1000 with 4 by 4 cells that is min(300/400, 1000/400) = 0.75.
TEST(BoardLayoutTest, GridFitsTheRectangleCentredAndCapped) {
  struct Case {
    engine::Vector2 area;
    int w, h;
    float scale;
  };
  // Cell template 96 wide: pitch 100 at scale 1.
  const Case cases[] = {
      {{1000, 1000}, 5, 5, 1.113f},  // would fit at 2.0: capped
      {{1000, 200}, 10, 2, 1.0f},    // wide and short: width decides
      {{300, 1000}, 4, 4, 0.75f},    // narrow: width decides
      {{1000, 300}, 3, 6, 0.5f},     // tall: height decides
  };
  for (const Case& c : cases) {
    BoardGrid g = CalcDisplayAreaLetter(c.area, c.w, c.h, 96);
    EXPECT_FLOAT_EQ(g.scale, c.scale) << c.w << "x" << c.h;
    ASSERT_EQ(g.rows.size(), static_cast<size_t>(c.h));
    const float p = 100 * c.scale;
    // Positions are cell centres measured from the middle of the board. With 4 columns at scale
    // 0.75 the pitch is 75, so the first x is (0.5 - 2) * 75 = -112.5, and the opposite corner
    // mirrors it.
    EXPECT_FLOAT_EQ(g.rows[0][0].pos.x, (0.5f - c.w / 2.0f) * p);
    EXPECT_FLOAT_EQ(g.rows[0][0].pos.y, (c.h / 2.0f - 0.5f) * p);  // row 0 on top
    EXPECT_FLOAT_EQ(g.rows[c.h - 1][c.w - 1].pos.x, -g.rows[0][0].pos.x);
    EXPECT_FLOAT_EQ(g.rows[c.h - 1][c.w - 1].pos.y, -g.rows[0][0].pos.y);
  }
  EXPECT_TRUE(CalcDisplayAreaLetter({100, 100}, 3, 0, 96).rows.empty());
}

// On a 5 by 5 board the corner and the middle of an edge both wait 0.16, so the larger of the two
// axis distances counts, not their sum: two steps of 0.08.
TEST(BoardLayoutTest, CellsAppearInAWaveFromTheCentre) {
  EXPECT_FLOAT_EQ(CellAppearDelay({0, 0}, 1, 1), 0);
  EXPECT_FLOAT_EQ(CellAppearDelay({2, 2}, 5, 5), 0);
  EXPECT_FLOAT_EQ(CellAppearDelay({0, 0}, 5, 5), 0.16f);
  EXPECT_FLOAT_EQ(CellAppearDelay({2, 0}, 5, 5), 0.16f);
  EXPECT_FLOAT_EQ(CellAppearDelay({1, 2}, 5, 5), 0.08f);
  EXPECT_LT(CellAppearDelay({0, 0}, 12, 3), kBoardWaveSpread);
}

TEST(BoardLayoutTest, WheelLetterScaleByCount) {
  const std::pair<int, float> cases[] = {{3, 1.0f}, {4, 1.0f}, {5, 0.88f}, {6, 0.88f}, {7, 0.8f}, {8, 0.8f}};
  for (auto [n, s] : cases) EXPECT_FLOAT_EQ(LetterScale(n), s) << n;
}

class BoardStepsTest : public testing_support::EngineTest {
 protected:
  // A play of a made-up level.
  std::unique_ptr<GamePlayData> Level(std::vector<std::string> answers, std::vector<Puzzle::Layout> layouts,
                                      std::pair<int, int> size) {
    auto data = std::make_unique<GamePlayData>(world.services);
    data->Puzzle.Answer = std::move(answers);
    data->Puzzle.Layouts = std::move(layouts);
    data->Puzzle.CrossSize = size;
    // The order is the identity, so the answers are placed in the sequence the test lists them.
    for (size_t i = 0; i < data->Puzzle.Answer.size(); ++i) data->Puzzle.Order.push_back(static_cast<int>(i));
    return data;
  }
  // Runs the build to its end and counts the pauses: a true return is a yield, the first false
  // means nothing is left. The play keeps the built board after the steps object is gone.
  static int Yields(GamePlayData& data, BoardCells& cells) {
    BoardBuildSteps steps(data, cells.Factory());
    int yields = 0;
    while (steps.PlaceUntilYield()) ++yields;
    EXPECT_TRUE(steps.Done());
    return yields;
  }

  // The base class owns the data directory and is constructed first, so its path is ready here.
  PuzzleWorld world{dataDir_.Path().string()};
  BoardCells cells;
};

// The count runs on across answers and does not restart with a word: "abc" and "defg" reach 7
// together and yield once. Letters beyond the grid do not count, so ten letters on a width of 5
// place 5 and do not yield.
TEST_F(BoardStepsTest, YieldsAfterEverySeventhPlacedCharacter) {
  struct Case {
    std::vector<std::string> answers;
    std::vector<Puzzle::Layout> layouts;
    std::pair<int, int> size;
    int yields;
  };
  const Case cases[] = {
      {{"abc", "def"}, {{0, 0, 1}, {0, 1, 1}}, {7, 4}, 0},          // 6 placed
      {{"abc", "defg"}, {{0, 0, 1}, {0, 1, 1}}, {7, 4}, 1},         // 7 placed
      {{"abcd", "aefg"}, {{0, 0, 1}, {0, 0, 0}}, {7, 4}, 1},        // 8 placed, the crossing counted twice
      {{"abcdefg", "abcdefg"}, {{0, 0, 1}, {0, 1, 1}}, {7, 4}, 2},  // 14 placed
      {{"abcdefghij"}, {{0, 0, 1}}, {5, 1}, 0},                     // all but 5 run off the grid
  };
  for (const Case& c : cases) {
    auto data = Level(c.answers, c.layouts, c.size);
    EXPECT_EQ(Yields(*data, cells), c.yields) << c.answers[0];
  }
}

TEST_F(BoardStepsTest, ACrossingIsOneCellWithRepeatTwo) {
  // Both words start at the same corner, one across and one down, and share the "c": 3 + 3 - 1 = 5
  // cells.
  auto data = Level({"cat", "cow"}, {{0, 0, 1}, {0, 0, 0}}, {3, 3});
  Yields(*data, cells);
  ASSERT_EQ(data->Answers().size(), 2u);
  LetterCell* corner = data->Answers()[0]->Letters()[0];
  // Compares addresses: both answers must point at the same cell, not at two cells with equal
  // letters.
  EXPECT_EQ(corner, data->Answers()[1]->Letters()[0]);
  EXPECT_EQ(corner->Repeat, 2);
  EXPECT_EQ(data->allLetters.size(), 5u);
}

// Starting at column 2 of 4, only "a" and "b" fit. The answer stays in the list with those two
// cells.
TEST_F(BoardStepsTest, AWordRunningOffTheGridKeepsItsFirstCells) {
  auto data = Level({"abcde"}, {{2, 0, 1}}, {4, 1});
  Yields(*data, cells);
  ASSERT_EQ(data->Answers().size(), 1u);
  EXPECT_EQ(data->Answers()[0]->Letters().size(), 2u);
}

TEST_F(BoardStepsTest, StepsBuildWhatTheWholeBuildBuilds) {
  auto stepped = GamePlayData::NormalGame(world.services, 2);
  auto whole = GamePlayData::NormalGame(world.services, 2);
  // A play that could not be made is null, so this must stop the test before the pointers are
  // used.
  ASSERT_TRUE(stepped && whole);
  // The second build gets its own cell store, so the two boards do not share cells.
  BoardCells other;
  Yields(*stepped, cells);
  BuildBoard(*whole, other.Factory());
  ASSERT_EQ(stepped->Answers().size(), whole->Answers().size());
  for (size_t i = 0; i < whole->Answers().size(); ++i) {
    EXPECT_EQ(stepped->Answers()[i]->Content, whole->Answers()[i]->Content);
    EXPECT_EQ(stepped->Answers()[i]->Letters().size(), whole->Answers()[i]->Letters().size());
  }
  EXPECT_EQ(stepped->allLetters.size(), whole->allLetters.size());
}

}  // namespace
