/*
 * Feeds the journey check one damaged table at a time and compares the first problem it reports,
 * then looks at what the level map logic does with refused, sparse and shipped content. A case
 * starts from the fixture texts, swaps one table, loads the set and calls ValidateJourney. The
 * later tests go through Start, where the logic builds its chapters or, on a refusal, leaves them
 * empty.
 */
#include <gtest/gtest.h>

#include "journey_fixture.h"
#include "levelmap/journey_validator.h"

namespace {

using journey_test::Chapter;
using journey_test::Decoration;
using journey_test::Fish;
using journey_test::FixtureTexts;
using journey_test::JourneyTest;
using journey_test::LoadTexts;
using journey_test::Section;
using journey_test::Texts;

struct BrokenCase {
  const char* name;
  std::string key;   // the table replaced
  std::string text;  // its new text
  std::string table, row, rule;  // the first problem expected
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class JourneyValidatorTest : public JourneyTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(JourneyValidatorTest, RefusesContentThatBreaksTheJourney) {
  const BrokenCase& c = GetParam();
  Texts texts = FixtureTexts();
  texts[c.key] = c.text;
  // The load itself must succeed, because it is ValidateJourney that has to refuse these tables.
  // Only the first problem is compared, so anything else a case breaks must not be reported ahead
  // of the expected one.
  ASSERT_TRUE(LoadTexts(texts));
  const std::vector<JourneyProblem> problems = ValidateJourney(VTableManager::Instance());
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems.front().table, c.table);
  EXPECT_EQ(problems.front().row, c.row);
  EXPECT_NE(problems.front().rule.find(c.rule), std::string::npos) << problems.front().rule;
}

// The same level ranges as in the fixture, so a case that appends a section fails on that
// addition.
const std::string kSections = Section(1, 1, 9) + Section(2, 10, 15) + Section(3, 16, 21);

// Several rows break one rule while keeping its neighbours. The gap case starts section 2 at 13,
// which is still 3k + 1 with three levels, but 9 + 1 is 10. Fish level 31 would start a group yet
// lies past 21, while 18 ends group 16-18. Levels 16-99999 are 99984, a multiple of three, so only
// the size is wrong. The last row is written out because Section leaves the fish column empty; its
// "1,,8" is refused for fish 8, not for the empty piece, whereas ChapterFish refuses "1,,2".
INSTANTIATE_TEST_SUITE_P(
    Rules, JourneyValidatorTest,
    ::testing::Values(
        BrokenCase{"ChapterIdsOutOfOrder", "chapter", Chapter(1, 1, 2, "b") + Chapter(3, 3, 3, "b"), "chapter", "3",
                   "1, 2, 3"},
        BrokenCase{"MissingSection", "chapter", Chapter(1, 1, 2, "b") + Chapter(2, 3, 4, "b"), "chapter", "2",
                   "names section 4"},
        BrokenCase{"GapBetweenSections", "section", Section(1, 1, 9) + Section(2, 13, 15) + Section(3, 16, 21),
                   "section", "2", "must start at level 10"},
        BrokenCase{"SectionNotAtThreeKPlusOne", "section", Section(1, 1, 10) + Section(2, 11, 15) + Section(3, 16, 21),
                   "section", "1", "multiple of three"},
        BrokenCase{"LevelIdsAt100000", "section", Section(1, 1, 9) + Section(2, 10, 15) + Section(3, 16, 99999),
                   "section", "3", "below 100000"},
        BrokenCase{"SectionOfNoChapter", "section", kSections + Section(4, 22, 24), "section", "4", "named by no chapter"},
        BrokenCase{"FishListWithEmptyPiece", "chapter", Chapter(1, 1, 2, "b", "1,,2") + Chapter(2, 3, 3, "b"),
                   "chapter", "1", "ChapterFish"},
        BrokenCase{"FishListNotNumbers", "chapter", Chapter(1, 1, 2, "b", "one") + Chapter(2, 3, 3, "b"), "chapter",
                   "1", "ChapterFish"},
        BrokenCase{"ResourceWithSlash", "chapter", Chapter(1, 1, 2, "b", "1", "maps/one") + Chapter(2, 3, 3, "b"),
                   "chapter", "1", "Resource"},
        BrokenCase{"ResourceWithBackslash", "chapter", Chapter(1, 1, 2, "b", "1", "maps\\one") + Chapter(2, 3, 3, "b"),
                   "chapter", "1", "Resource"},
        BrokenCase{"ResourceWithDotDot", "chapter", Chapter(1, 1, 2, "b", "1", "..") + Chapter(2, 3, 3, "b"),
                   "chapter", "1", "Resource"},
        BrokenCase{"ObjectNameTwiceInAChapter", "decoration", Decoration(101, 10, "deco_1") + Decoration(102, 13, "deco_1"),
                   "decoration", "102", "used twice in chapter 1"},
        BrokenCase{"FishInTheMiddleOfAGroup", "fish", Fish(1, -1) + Fish(2, 18), "fish", "2", "UnlockLevel"},
        BrokenCase{"FishAtAChaptersFirstLevel", "fish", Fish(1, -1) + Fish(2, 16), "fish", "2", "UnlockLevel"},
        BrokenCase{"FishBeyondTheLevels", "fish", Fish(1, -1) + Fish(2, 31), "fish", "2", "UnlockLevel"},
        BrokenCase{"FishRewardNoItem", "fish", "1\tf\tFish/f\tIcon/f\t-1\t1\t1\t1\tT\tD\tgem\t1\tcoin\t0\tcoin\t0\tcoin\t1\t2\n",
                   "fish", "1", "unlock rewards"},
        BrokenCase{"FishDropMinAboveMax", "fish", "1\tf\tFish/f\tIcon/f\t-1\t1\t1\t1\tT\tD\tcoin\t1\tcoin\t0\tcoin\t0\tcoin\t5\t2\n",
                   "fish", "1", "FeedItemNumMin"},
        BrokenCase{"ChapterNamesAMissingFish", "chapter", Chapter(1, 1, 2, "b", "1,7") + Chapter(2, 3, 3, "b"), "chapter",
                   "1", "fish 7"},
        BrokenCase{"SectionNamesAMissingFish", "section",
                   Section(1, 1, 9) + "2\ts\t10\t15\t0\tcoin\t10\t0\t\t\t1,,8\n" + Section(3, 16, 21), "section", "2",
                   "GameFish names \"8\""}),
    [](const auto& info) { return info.param.name; });

TEST_F(JourneyTest, RefusedContentStopsTheBuildWithItsLine) {
  Texts texts = FixtureTexts();
  // Levels 10-14 are five, which breaks the multiple of three; the missing level 15 is not what
  // the log names.
  texts["section"] = Section(1, 1, 9) + Section(2, 10, 14) + Section(3, 16, 21);
  ASSERT_TRUE(LoadTexts(texts));
  Start(1);
  ASSERT_FALSE(logic->ContentRefused().empty());
  EXPECT_TRUE(log_.Contains("[LevelMapLogic] refused table section row 2: must hold a multiple of three levels"));
  EXPECT_TRUE(logic->Chapters().empty());
  EXPECT_EQ(logic->GetAvailableChapterByLvId(1), nullptr);
  // With no chapters built, these calls still have to return normally, and the reward countdown
  // stays 0.
  logic->OnApplyOtherUserData();
  logic->TryToRefreshDecoRwardState();
  logic->SyncLevelData(5, true);
  EXPECT_EQ(logic->GetDecoRewardCD(), 0);
}

TEST_F(JourneyTest, EmptyFishListAndNoStartingFishAreFine) {
  Texts texts = FixtureTexts();
  texts["chapter"] = Chapter(1, 1, 2, "decor_01", "") + Chapter(2, 3, 3, "decor_02");
  // Level 10 starts a group inside chapter 1, so it is a valid unlock level, and fish 1 still
  // exists for the list of chapter 2.
  texts["fish"] = journey_test::Fish(1, 10);
  ASSERT_TRUE(LoadTexts(texts));
  Start(1);
  ASSERT_TRUE(logic->ContentRefused().empty());
  EXPECT_TRUE(logic->GetChapInfoByChapId(1)->fishIdList.empty());
  EXPECT_EQ(logic->GetChapInfoByChapId(1)->GetFishInfos().size(), 1u);  // the fish of level 10 only
}

// The four A/B groups as shipped build the whole journey.
TEST_F(JourneyTest, ShippedTablesPass) {
  for (int group = 0; group < 4; ++group) {
    SCOPED_TRACE(group);
    ASSERT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(group)));
    VTableUtil::OnTableLoaded();
    // ADD_FAILURE does not stop the test, so each problem of a group is listed before an ASSERT
    // below can end it.
    for (const JourneyProblem& p : ValidateJourney(VTableManager::Instance()))
      ADD_FAILURE() << p.table << " " << p.row << ": " << p.rule;
    Start(1);
    ASSERT_TRUE(logic->ContentRefused().empty());
    EXPECT_EQ(logic->Chapters().size(), 35u);
    EXPECT_EQ(logic->MaxLevelID(), 2040);
    // 2041 is one past the highest level: the master level, which belongs to the last chapter as
    // 22 does in the fixture.
    EXPECT_EQ(logic->GetChapInfoByLvId(2041)->Id(), 35);
    Restart();
  }
}

}  // namespace
