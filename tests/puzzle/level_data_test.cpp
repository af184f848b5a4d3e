/*
 * Follows a level from its JSON text to a playable puzzle. Small inline levels go straight into
 * the validator or the Puzzle constructor, so rules and defaults are tested without a file. The
 * wheel tests pin the letter order that a level number gives. The lookup tests build a PuzzleWorld
 * over fixture files and ask its manager for levels, through the fallbacks for missing, rejected
 * and unreadable data.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "puzzle/model/game_random.h"
#include "puzzle/model/level_hash.h"
#include "puzzle/model/level_validator.h"
#include "puzzle_fakes.h"
#include "support/engine_fixture.h"

namespace {

using engine::Json;
using puzzle_test::PuzzleWorld;

// A layout entry holds a start and a direction: 1 runs along the first coordinate, 0 along the
// second. So cats covers (0,0) to (3,0), cast covers (0,0) to (0,3) and shares the c, and sat
// starts at (3,0) on the s of cats.
const char* kCats = R"({"ans":["cats","cast","sat"],"ansfreq":[3,2,1],"layout":[[0,0,1],[0,0,0],[3,0,0]],
  "w":4,"h":4,"bn":1,"tips":"c***","allchars":"catsoe"})";

Json Level(const char* text) { return Json::parse(text); }

// --- validator ---------------------------------------------------------------------------------

struct RuleCase {
  const char* name;
  std::function<void(Json&)> change;
  const char* ruleFragment;  // empty: the level stays valid
};

TEST(LevelValidator, EachRuleRejectsItsFault) {
  // Two faults traced: with w at 3 the columns are 0 to 2, but cats still needs column 3. With sat
  // moved to (2,0) its s lands on the t of cats, although the words still fit the grid.
  const std::vector<RuleCase> cases = {
      {"as shipped", [](Json&) {}, ""},
      {"upper case is read in lower case", [](Json& l) { l["ans"][0] = "CATS"; }, ""},
      {"no answers", [](Json& l) { l.erase("ans"); }, "\"ans\""},
      {"empty answers", [](Json& l) { l["ans"] = Json::array(); }, "\"ans\""},
      {"answer with a digit", [](Json& l) { l["ans"][2] = "s4t"; }, "not a word"},
      {"answer twice", [](Json& l) { l["ans"][2] = "cats"; }, "twice"},
      {"ansfreq too short", [](Json& l) { l["ansfreq"] = {3, 2}; }, "\"ansfreq\""},
      {"ansfreq repeats", [](Json& l) { l["ansfreq"] = {3, 3, 1}; }, "distinct"},
      {"layout too short", [](Json& l) { l["layout"].erase(2); }, "\"layout\""},
      {"layout entry malformed", [](Json& l) { l["layout"][1] = {0, 0}; }, "layout entry 1"},
      {"bn beyond ans", [](Json& l) { l["bn"] = 3; }, "\"bn\""},
      {"bn below -1", [](Json& l) { l["bn"] = -2; }, "\"bn\""},
      {"no h", [](Json& l) { l.erase("h"); }, "\"w\" and \"h\""},
      {"zero width", [](Json& l) { l["w"] = 0; }, "\"w\" and \"h\""},
      {"word past the right edge", [](Json& l) { l["w"] = 3; }, "outside the grid"},
      {"word past the bottom", [](Json& l) { l["h"] = 3; }, "outside the grid"},
      {"negative start", [](Json& l) { l["layout"][2] = {-1, 0, 0}; }, "outside the grid"},
      {"crossing letters differ", [](Json& l) { l["layout"][2] = {2, 0, 0}; }, "cross"},
      {"tips of another length", [](Json& l) { l["tips"] = "c**"; }, "\"tips\""},
      {"tips with a wrong letter", [](Json& l) { l["tips"] = "a***"; }, "\"tips\""},
      {"allchars without the target", [](Json& l) { l["allchars"] = "catoe"; }, "\"allchars\""},
      {"extra words not a list", [](Json& l) { l["ext"] = "act"; }, "\"ext\""},
  };
  for (const RuleCase& c : cases) {
    Json level = Level(kCats);
    c.change(level);
    puzzle::LevelCheck check = puzzle::ValidateLevel(level);
    if (std::string(c.ruleFragment).empty()) {
      EXPECT_TRUE(check.ok) << c.name << ": " << check.error;
    } else {
      EXPECT_FALSE(check.ok) << c.name;
      // One edit could trip more than one rule, so a bare rejection proves little; the fragment
      // ties it to the intended rule.
      EXPECT_NE(check.error.find(c.ruleFragment), std::string::npos) << c.name << ": " << check.error;
    }
  }
}

TEST(LevelValidator, FixturesAndTheBuiltInLevelPass) {
  for (const char* file : {"levels_en_1.json", "levels_en_daily_challenge.json"}) {
    const Json levels = Json::parse(puzzle_test::ReadFixture(file));
    for (const auto& [key, level] : levels.items())
      EXPECT_TRUE(puzzle::ValidateLevel(level).ok) << file << " " << key << ": " << puzzle::ValidateLevel(level).error;
  }
  // The manager ends up at this level when level 1 is unusable too, so it has to meet the same
  // rules as the files.
  EXPECT_TRUE(puzzle::ValidateLevel(VPuzzleManager::BuiltInSafeLevel()).ok);
}

// --- reading -----------------------------------------------------------------------------------

TEST(PuzzleReading, FieldsDefaultsAndLowerCase) {
  Puzzle p(Level(R"({"ans":["CATS","Cast","sat"],"add":["SAC"],"ext":["Act"],"shrt":["AT"],"ansfreq":[3,2,1],
                     "bn":2,"w":4,"layout":[[1,2,1]],"tips":"C***","allchars":"CATSOE"})"));
  EXPECT_EQ(p.Answer, (std::vector<std::string>{"cats", "cast", "sat"}));
  EXPECT_EQ(p.Options, std::vector<std::string>{"sac"});
  EXPECT_EQ(p.Extras, std::vector<std::string>{"act"});
  EXPECT_EQ(p.InvalidLengthWords, std::vector<std::string>{"at"});
  EXPECT_EQ(p.BonusWords, std::vector<std::string>{"sat"}) << "bn 2 is the third answer";
  EXPECT_EQ(p.CrossSize, (std::pair<int, int>{0, 0})) << "w without h is not read";
  // One entry is given for three answers, so the list is padded with zero entries and can be
  // indexed by answer.
  ASSERT_EQ(p.Layouts.size(), 3u);
  EXPECT_EQ(p.Layouts[0], (Puzzle::Layout{1, 2, 1}));
  EXPECT_EQ(p.Layouts[2], (Puzzle::Layout{0, 0, 0}));
  // The pattern has four characters while the bonus word sat has three, so it is not measured
  // against the bonus word.
  EXPECT_EQ(p.Tips, "c***");
  EXPECT_EQ(p.Letters, "catsoe");
  EXPECT_TRUE(Puzzle(Level(R"({"ans":["cat"],"bn":-1})")).BonusWords.empty());
  EXPECT_TRUE(Puzzle(Level(R"({"ans":["cat"]})")).BonusWords.empty());
}

TEST(PuzzleReading, TipsPattern) {
  // A pattern that fits cat is kept. In cot the o stands where cat has an a, and ca is a letter
  // short, so the whole pattern becomes stars.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"c*t", "c*t"}, {"cot", "***"}, {"ca", "***"}, {"", "***"}};
  for (const auto& [tips, expected] : cases) {
    Json level = Level(R"({"ans":["cat"]})");
    if (*tips) level["tips"] = tips;
    EXPECT_EQ(Puzzle(level).Tips, expected) << tips;
  }
}

TEST(PuzzleReading, SwapOptionAndSnapshotPart) {
  Puzzle p(Level(R"({"ans":["tea","eat"],"add":["tae"],"bn":0})"));
  // Option 0, tae, takes the place of tea among the answers, and tea takes its slot in the
  // options, so no word is lost.
  p.SwapOption(0, "tea");
  EXPECT_EQ(p.Answer, (std::vector<std::string>{"tae", "eat"}));
  EXPECT_EQ(p.Options, std::vector<std::string>{"tea"});
  p.SwapOption(0, "zzz");
  EXPECT_EQ(p.Answer[0], "tae") << "a word that is no answer changes nothing";
  EXPECT_EQ(p.ToJSON().dump(), R"({"a":["tae","eat"],"b":false,"o":["tea"]})");
  Puzzle fresh(Level(R"({"ans":["tea","eat"],"add":["tae"],"bn":0})"));
  fresh.FromJSON(p.ToJSON());
  EXPECT_EQ(fresh.Answer, p.Answer);
  EXPECT_EQ(fresh.Options, p.Options);
  // The b flag set to true clears the bonus words, which bn 0 had filled from the first answer.
  fresh.FromJSON(Level(R"({"a":[],"b":true})"));
  EXPECT_EQ(fresh.Answer, p.Answer) << "an empty list keeps the answers";
  EXPECT_TRUE(fresh.BonusWords.empty());
  EXPECT_EQ(p.Dump(), "tae eat  | tea  |  | ");
}

TEST(PuzzleReading, HashIsFnvOfTheCompactPrintInKeyOrder) {
  EXPECT_EQ(puzzle::Fnv1a32(""), static_cast<int32_t>(2166136261u));
  EXPECT_EQ(puzzle::Fnv1a32("a"), static_cast<int32_t>(0xe40c292cu));
  const Json a = Level(R"({"ans": ["cat"], "w": 3})");
  // The text above has spaces after its colons and commas, yet it hashes like the form without
  // them: reformatting a level keeps its hash, reordering its keys does not.
  EXPECT_EQ(Puzzle(a).Hash, puzzle::Fnv1a32(R"({"ans":["cat"],"w":3})"));
  EXPECT_NE(Puzzle(a).Hash, Puzzle(Level(R"({"w":3,"ans":["cat"]})")).Hash) << "key order is content";
}

// --- wheel letters -----------------------------------------------------------------------------

class WheelLettersRun : public testing_support::EngineTest {};

TEST_F(WheelLettersRun, FirstAppearanceOrderAndSeededShuffle) {
  Puzzle p(Level(R"({"ans":["tea","eat","ate","tee"]})"));
  // Letters come in order of first appearance, each as often as the word that needs it most: tea
  // gives t, e and a, and tee asks for a second e, which joins the first.
  EXPECT_EQ(p.AllLetter(1), "teea");
  // A known seed makes the later draw checkable: if AllLetter took even one number from the global
  // generator, the next value would no longer be the first of a fresh GameRandom(99).
  GlobalRandom().Set(std::make_unique<GameRandom>(99));
  const std::string seven = p.AllLetter(7);
  EXPECT_EQ(GlobalRandom().Get().Next(1 << 30), GameRandom(99).Next(1 << 30))
      << "other users of the global generator see no change";
  GlobalRandom().Set(nullptr);
  EXPECT_EQ(p.AllLetter(7), seven);
  std::string sorted = seven;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, "aeet");
  // With aa or a there is no second order to find, so the call has to return the letters as they
  // are.
  EXPECT_EQ(Puzzle(Level(R"({"ans":["aa"]})")).AllLetter(5), "aa");
  EXPECT_EQ(Puzzle(Level(R"({"ans":["a"]})")).AllLetter(5), "a");
  // The wheel order is part of the content: these values must not change between builds or platforms.
  EXPECT_EQ(p.AllLetter(2), "aete");
  EXPECT_EQ(Puzzle(Level(R"({"ans":["planets"]})")).AllLetter(12), "lptneas");
  // Pinning the generator apart from the shuffle helps to tell which of the two moved when the
  // orders above change.
  EXPECT_EQ(GameRandom(42).NextU32(), 1898997482u) << "PCG32 on its fixed stream";
  EXPECT_EQ(GameRandom(0).NextBelow(1), 0u);
}

TEST(WheelLetters, DifferentLevelsShuffleDifferently) {
  Puzzle p(Level(R"({"ans":["planets"]})"));
  std::set<std::string> seen;
  // Starts at 2 because level 1 is expected unshuffled. Ten numbers are tried and six distinct
  // orders suffice, which leaves room for chance repeats.
  for (int lv = 2; lv < 12; ++lv) seen.insert(p.AllLetter(lv));
  EXPECT_GT(seen.size(), 5u);
}

// --- lookups -----------------------------------------------------------------------------------

class LevelLookupTest : public testing_support::EngineTest {
 protected:
  PuzzleWorld world{dataDir_.Path().string()};
};

TEST_F(LevelLookupTest, MissingLevelFallsBackToTheLast) {
  Puzzle p = world.manager->GetPuzzle(PuzzleType::CROSS, 99999);
  EXPECT_TRUE(log_.Contains("can not found level:99999"));
  EXPECT_EQ(p.Answer.front(), "lime");
}

TEST_F(LevelLookupTest, DailyByDateAndFixedFallback) {
  EXPECT_EQ(DayIdToDateString(0), "2019.1.1");
  // Ids count from 0, so 2019 takes 0 to 364 and 378 is 13 days after 2020.1.1. The missing
  // leading zeros matter, since the text is the key in the daily file.
  EXPECT_EQ(DayIdToDateString(378), "2020.1.14");
  EXPECT_EQ(DayIdToDateString(424), "2020.2.29");
  EXPECT_EQ(world.manager->GetPuzzle(PuzzleType::DAILY_CHALLENGE, 379).Answer.front(), "moon");
  // Stands for a date without an entry of its own: the pick must be repeatable, so asking twice
  // gives the same puzzle.
  const std::string first = world.manager->GetPuzzle(PuzzleType::DAILY_CHALLENGE, 5000).Answer.front();
  EXPECT_EQ(world.manager->GetPuzzle(PuzzleType::DAILY_CHALLENGE, 5000).Answer.front(), first);
  std::set<std::string> spread;
  for (int day = 5000; day < 5003; ++day) spread.insert(world.manager->GetPuzzle(PuzzleType::DAILY_CHALLENGE, day).Answer.front());
  EXPECT_EQ(spread.size(), 3u) << "consecutive days walk through the entries";
}

TEST_F(LevelLookupTest, BrokenEntriesFallBackToOneThenToTheBuiltInLevel) {
  Json file = Json::parse(puzzle_test::ReadFixture("levels_en_1.json"));
  // A string in place of an object counts as no level at all, while the moved word in level 3
  // fails validation; the two leave different log lines.
  file["2"] = "not a level";
  file["3"]["layout"][1] = {5, 0, 0};
  PuzzleWorld broken(dataDir_.Path().string(), file.dump());
  EXPECT_EQ(broken.manager->GetPuzzle(PuzzleType::CROSS, 2).Answer.front(), "cats");
  EXPECT_TRUE(log_.Contains("Puzzle not found CROSS 2"));
  EXPECT_EQ(broken.manager->GetPuzzle(PuzzleType::CROSS, 3).Answer.front(), "cats");
  EXPECT_TRUE(log_.Contains("level CROSS 3 rejected: answer \"god\" runs outside the grid"));

  // Levels 2 and 3 are still broken in this copy, so with level 1 unusable as well the request for
  // 2 runs through both fallbacks.
  file["1"].erase("ans");
  PuzzleWorld worse(dataDir_.Path().string(), file.dump());
  EXPECT_EQ(worse.manager->GetPuzzle(PuzzleType::CROSS, 2).Answer.front(), "tea");
  EXPECT_TRUE(log_.Contains("playing the built-in level"));

  PuzzleWorld unreadable(dataDir_.Path().string(), "{ not json", "");
  EXPECT_TRUE(log_.Contains("level file level_en_1 does not parse"));
  EXPECT_EQ(unreadable.manager->GetPuzzle(PuzzleType::CROSS, 1).Answer.front(), "tea");
  EXPECT_EQ(unreadable.manager->GetPuzzle(PuzzleType::DAILY_CHALLENGE, 378).Answer.front(), "tea");
}

TEST_F(LevelLookupTest, WordOrderLevels) {
  // Wheels: 1 "cats" 4, 2 "teea" 4, 3 "dog" 3, 4 "rate" 4, 5 "lime" 4.
  world.tables.four = 2;
  // With four at 2 the list ends after levels 1 and 2. Raised to 9 it also takes level 4, and
  // level 3 is passed over with its three letters.
  world.tables.five = 0;
  EXPECT_EQ(world.manager->GetOrderList(), (std::vector<int>{1, 2}));
  world.tables.four = 9;
  EXPECT_EQ(world.manager->GetOrderList(), (std::vector<int>{1, 2, 4})) << "the last level is never examined";
  EXPECT_EQ(world.manager->GetLettersByID(1), Puzzle(*world.manager->puzzles.GetObject("1")).AllLetter(1));
}

}  // namespace
