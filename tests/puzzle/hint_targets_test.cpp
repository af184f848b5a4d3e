/*
 * Checks which cells of a level GamePlayData picks for hints, decorations, pre-bonus coins and
 * butterflies, and which unfound words it names. Levels come either from Rows, where no answers
 * cross, or from a fixture whose answers share cells. A test first shapes the state, by revealing
 * letters, giving items or setting the player's level, and then asks for targets, which are
 * compared as pairs of answer position and letter index. Several steps build on the state left by
 * the previous one, so their order counts.
 */
#include <gtest/gtest.h>

#include "puzzle_fakes.h"
#include "support/engine_fixture.h"

namespace {

using engine::Json;
using puzzle_test::PuzzleWorld;

// Answers that do not cross, one per row with a free row between: "cat" at row 0, "dog" at row 2, ...
std::string Rows(const std::vector<std::string>& words) {
  // The height leaves two rows per word, and the width of 5 limits the words to five letters.
  Json level = {{"ans", words}, {"w", 5}, {"h", 2 * words.size()}};
  Json layout = Json::array(), freq = Json::array();
  // For "cat" and "dog" the layout becomes [0,0,1] and [0,2,1], and the frequencies 1 and 2. The
  // frequency serves as the answer's order, so orders here start at 1 while positions in Answers()
  // start at 0.
  for (size_t i = 0; i < words.size(); ++i) {
    layout.push_back({0, 2 * i, 1});
    freq.push_back(i + 1);
  }
  level["layout"] = layout;
  level["ansfreq"] = freq;
  // The outer key is the level number, which is why the tests play level 1.
  return Json{{"1", level}}.dump();
}

// Names a target by position rather than by pointer, so expectations can be written as plain
// numbers. The defaulted comparison is what lets whole vectors be compared.
struct Cell {
  int answer;
  int index;
  bool operator==(const Cell&) const = default;
};

class HintTargetsTest : public testing_support::EngineTest {
 protected:
  // Turns each target's answer pointer into its position in Answers(). An answer that is not in
  // the list would come out as the list's size, which matches no expected cell.
  std::vector<Cell> Cells(const GamePlayData& data, const std::vector<HintTarget>& targets) const {
    std::vector<Cell> out;
    for (const HintTarget& t : targets) {
      auto it = std::find(data.Answers().begin(), data.Answers().end(), t.ans);
      out.push_back({static_cast<int>(it - data.Answers().begin()), t.index});
    }
    return out;
  }
  // Hints the given letters of one answer, each with its own character from the content: indexes 1
  // and 2 of "cat" give "a" and "t" and leave only "c" hidden.
  void Reveal(GamePlayData& data, int answer, std::vector<int> indexes) {
    CrossAnswer* a = data.Answers()[static_cast<size_t>(answer)];
    for (int i : indexes) puzzle_test::Hint(a->Letters()[static_cast<size_t>(i)], a->Content.substr(static_cast<size_t>(i), 1));
  }
  std::unique_ptr<PuzzleWorld> world;
  // Takes the level JSON itself, not a path. The play data works on the world's services, so
  // callers declare the world first and it is destroyed last.
  std::unique_ptr<PuzzleWorld> World(const std::string& file) {
    return std::make_unique<PuzzleWorld>(dataDir_.Path().string(), file);
  }
};

// The letter index decides first, then the fewest hidden letters, then the longer answer, then the
// position. In the third case "cats" has its "s" revealed, so all three answers hide three
// letters; "cats" leads by length, index 0 of each follows, and the fourth target is index 1 of
// "cats".
TEST_F(HintTargetsTest, HintOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::vector<std::pair<int, std::vector<int>>> revealed;
    int count;
    std::vector<Cell> expected;
  };
  const std::vector<Case> cases = {
      {"the nearly complete answer first", {"cat", "dog"}, {{0, {1, 2}}}, 1, {{0, 0}}},
      {"index 0 of every answer before index 2", {"cat", "dog"}, {{0, {0, 1}}}, 1, {{1, 0}}},
      {"equal hidden counts: longer first, then column by column",
       {"dog", "cats", "emu"}, {{1, {3}}}, 4, {{1, 0}, {0, 0}, {2, 0}, {1, 1}}},
      {"fewer cells than asked", {"at"}, {}, 5, {{0, 0}, {0, 1}}},
  };
  for (const Case& c : cases) {
    auto w = World(Rows(c.words));
    auto data = w->Play(1);
    for (const auto& [answer, indexes] : c.revealed) Reveal(*data, answer, indexes);
    EXPECT_EQ(Cells(*data, data->FindHintTarget(c.count)), c.expected) << c.name;
    // A predicate that holds for every cell puts them all back equally, so the order must be the
    // same as without one.
    auto always = [](const CrossAnswer&, const LetterCell&) { return true; };
    EXPECT_EQ(Cells(*data, data->FindHintTarget(c.count, nullptr, always)), c.expected) << c.name << " (orderby all)";
  }
}

TEST_F(HintTargetsTest, SharedCellsOrderbyAndIgnores) {
  auto w = World(puzzle_test::ReadFixture("levels_en_1.json"));
  auto data = w->Play(1);  // cats (0,0) across, cast (0,0) down, sat (3,0) down
  // "sat" hides three letters against four for the others, so it leads. Index 0 of "cast" is the
  // cell already taken through "cats", so the third target moves on to index 1 of "sat".
  const std::vector<HintTarget> three = data->FindHintTarget(3);
  EXPECT_EQ(Cells(*data, three), (std::vector<Cell>{{2, 0}, {0, 0}, {2, 1}})) << "(0,0) is taken once";

  // Cells of "cats" only after all others.
  auto lastCats = [&](const CrossAnswer& a, const LetterCell&) { return &a == data->Answers()[0]; };
  // With the cells of "cats" put back, the shared (0,0) is reached through "cast" first and is
  // reported as its index 0.
  EXPECT_EQ(Cells(*data, data->FindHintTarget(2, nullptr, lastCats)), (std::vector<Cell>{{2, 0}, {1, 0}}));

  // The first target is the start of "sat". Asking for one finds just that cell and then drops it;
  // asking for two leaves the other.
  std::set<LetterCell*> ignores{three[0].View()};
  EXPECT_TRUE(data->FindHintTarget(1, &ignores).empty()) << "ignores apply after the count is reached";
  EXPECT_EQ(data->FindHintTarget(2, &ignores).size(), 1u);

  // The given answer's cells come first. The three words have 4 + 4 + 3 = 11 letters, less the two
  // shared cells at (0,0) and (3,0), which makes 9.
  const std::vector<HintTarget> all = data->FindHintableTargets(data->Answers()[2]);
  ASSERT_EQ(all.size(), 9u) << "every hidden cell once";
  EXPECT_EQ(Cells(*data, {all[0], all[1], all[2], all[3]}), (std::vector<Cell>{{2, 0}, {2, 1}, {2, 2}, {0, 0}}));
  EXPECT_EQ(Cells(*data, {all[8]}), (std::vector<Cell>{{1, 3}}));
}

TEST_F(HintTargetsTest, DecorationPlacement) {
  auto w = World(Rows({"cat", "dog", "emu", "fox", "gnu"}));
  w->tables.decorWordsMax = {2, 4};  // 5 answers: allowance 3
  auto data = w->Play(1);
  std::vector<HintTarget> targets;
  data->CollectDecorHintTargets(targets, 0);
  EXPECT_TRUE(targets.empty()) << "no decoration items owned";
  EXPECT_EQ(data->decorHintCount, 0);

  // Each decoration costs one item: three are placed on the first letters of the first three
  // answers and paid for in a single cost entry of 3.
  w->player.items[ItemType::DECOR] = 10;
  data->CollectDecorHintTargets(targets, 0);
  EXPECT_EQ(Cells(*data, targets), (std::vector<Cell>{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(targets[1].View()->Overlay(), Decor);
  // The overlay carries the order of "dog", which is 2, and not its position 1.
  EXPECT_EQ(targets[1].View()->OverlayBelongOrder(), 2);
  EXPECT_EQ(w->player.costs, (std::vector<std::pair<ItemType, int64_t>>{{ItemType::DECOR, 3}}));
  EXPECT_EQ(data->decorHintCount, 3);
  std::vector<HintTarget> more;
  data->CollectDecorHintTargets(more, 0);
  EXPECT_TRUE(more.empty());
  EXPECT_EQ(w->player.costs.size(), 1u) << "nothing spent the second time";
  data->CollectDecorHintTargets(more, 1);
  EXPECT_EQ(more.size(), 1u) << "a forced count places beyond the allowance";

  // Moving the player past level 1 is what turns the next Play(1) into a replay. The forced count
  // of 2 does not override that rule, nor the one for daily challenges.
  w->player.level = 2;
  auto replay = w->Play(1);
  std::vector<HintTarget> none;
  replay->CollectDecorHintTargets(none, 2);
  EXPECT_TRUE(none.empty()) << "replays place no decorations";
  auto daily = GamePlayData::DailyChallengeGame(w->services, 379, 0);
  daily->CollectDecorHintTargets(none, 2);
  EXPECT_TRUE(none.empty());
}

TEST_F(HintTargetsTest, DecorationNeighboursAndNextCell) {
  auto w = World(puzzle_test::ReadFixture("levels_en_1.json"));
  auto data = w->Play(1);
  CrossAnswer* cats = data->Answers()[0];
  CrossAnswer* cast = data->Answers()[1];
  cats->Letters()[0]->SetOverlayBitMask(Decor, cast->Order);  // cast's decoration on the shared (0,0)
  CrossAnswer* other = nullptr;
  EXPECT_TRUE(data->WordCrossOtherOverlay(*cats, Decor, other));
  EXPECT_EQ(other, cast);
  // "sat" does cross "cats" at (3,0), but that cell carries no decoration.
  EXPECT_FALSE(data->WordCrossOtherOverlay(*data->Answers()[2], Decor, other));

  LetterCell* next = nullptr;
  EXPECT_TRUE(data->TryFindNextDecorTarget(cats->Letters()[0], cats->Order, next));
  EXPECT_EQ(next, cats->Letters()[1]) << "the first cell is never chosen";
  EXPECT_FALSE(data->TryFindNextDecorTarget(cats->Letters()[0], 77, next)) << "an unknown order finds nothing";
  // The last cell of "sat" is not part of "cats", so there is no next cell to find along that
  // answer.
  EXPECT_FALSE(data->TryFindNextDecorTarget(data->Answers()[2]->Letters()[2], cats->Order, next));
}

TEST_F(HintTargetsTest, PreBonusAndNewWords) {
  auto w = World(puzzle_test::ReadFixture("levels_en_1.json"));
  w->player.level = 4;
  auto four = w->Play(4);  // orders rate 5, tear 9, rat 3
  // The highest order wins: tear with 9, then rate with 5.
  const std::vector<CrossAnswer*> two = four->PreBonusTargetWords(2);
  EXPECT_EQ(two, (std::vector<CrossAnswer*>{four->Answers()[1], four->Answers()[0]}));
  // One pre-bonus letter takes the whole answer out of the choice, so asking for five returns just
  // the other two.
  four->Answers()[1]->Letters()[2]->TryToSetBonus(BonusLetterType::PRE_BONUS);
  EXPECT_EQ(four->PreBonusTargetWords(5), (std::vector<CrossAnswer*>{four->Answers()[0], four->Answers()[2]}));

  w->player.level = 1;
  auto one = w->Play(1);
  EXPECT_EQ(one->PreBonusTargetWords(3).size(), 2u) << "the bonus answer takes no pre-bonus coins";
  EXPECT_EQ(one->GetNewShortestAnswer(), "sat");
  EXPECT_EQ(one->GetNewLongestAnswer(0), "cats");
  EXPECT_EQ(one->GetNewLongestAnswer(3), "sac") << "answers, then alternatives";
  EXPECT_EQ(one->GetNewLongestAnswer(4), "cats");
  // With the three answers and the alternative "sac" all found, both searches report no word
  // instead of an empty one.
  one->foundWords = {"cats", "cast", "sat", "sac"};
  EXPECT_EQ(one->GetNewShortestAnswer(), std::nullopt);
  EXPECT_EQ(one->GetNewLongestAnswer(0), std::nullopt);

  EXPECT_EQ(one->FindOneDailyHint(nullptr), std::nullopt);
  // The butterfly sits on the "s" of "cast", index 2, so the hint goes there rather than to the
  // first hidden letter, and names the following cell as the next stop.
  one->Answers()[1]->Letters()[2]->SetButterfly(true);
  std::optional<HintTarget> fly = one->FindOneDailyHint(one->Answers()[1]);
  ASSERT_TRUE(fly);
  EXPECT_EQ(fly->index, 2);
  EXPECT_EQ(fly->Content(), "s");
  EXPECT_EQ(fly->NextButterfly(), one->Answers()[1]->Letters()[3]);
}

}  // namespace
