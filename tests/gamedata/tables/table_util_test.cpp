// Queries over several tables: sections and chapters of a level, boosters by kind, packs, cool-downs.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

#include "foundation/toolbox/scripted_random.h"
#include "gamedata/tables/table_util.h"
#include "table_set.h"

namespace {

using table_tests::Booster;
using table_tests::Chapter;
using table_tests::Section;

// A pack: id, type, order, forbidden, and the four hint amounts (random, designated, multi, pre-bonus).
std::string Pack(int id, const std::string& type, int order, int forbidden, int random = 0, int designated = 0,
                 int multi = 0, int preBonus = 0) {
  // The cells are read by position, so the fillers count: the order is the 8th cell, the four hint
  // amounts are the 13th to 16th, and the forbidden flag is the 31st and last. Adding or dropping
  // a filler shifts whatever stands after it.
  std::string row = std::to_string(id) + "\tname\ttitle\t" + type + "\t0\tres\t0\t" + std::to_string(order) + "\t0\t0\t0\t100\t" +
                    std::to_string(random) + "\t" + std::to_string(designated) + "\t" + std::to_string(multi) + "\t" +
                    std::to_string(preBonus) + "\tandroid\tios\t0.99\t99\t0\t0\t1\t0\t0\t2\t0\tapp\tpurchase\t0\t" +
                    std::to_string(forbidden) + "\n";
  return row;
}

// Sections 1..2 hold levels 1-12, a gap (13-18), section 5 holds 19-24 and section 6 only level 25.
// Chapter 1 covers sections 1-2, chapter 2 sections 5-6.
class TableQueries : public testing_support::EngineTest {
 protected:
  // The load is checked with ASSERT_TRUE because a fatal failure in SetUp keeps the test body from
  // running, so no query meets a half-filled registry.
  void SetUp() override {
    // The rows are picked for their edge cases: chapter 2 names a booster without a row, the two
    // advert ranges (1-10 and 5-50) overlap, and the packs are listed out of order, with the
    // earlier of the two beginner packs forbidden.
    ASSERT_TRUE(table_tests::LoadSet({
        {"section", Section(1, 1, 6) + Section(2, 7, 12) + Section(5, 19, 24) + Section(6, 25, 25)},
        {"chapter", Chapter(1, 1, 2, "decor_a") + Chapter(2, 5, 6, "decor_missing")},
        {"booster", Booster("random_hint", 1, 3) + Booster("designated_hint", 2, 8) + Booster("decor_a", 6, 1) +
                        Booster("blasting", 7, 5) + Booster("decor_b", 6, 20)},
        {"ads_cd", "1\t1\t10\t120\n2\t5\t50\t30\n"},
        {"pick_up_ui", "1\tshop\tMain_Shop_Dialog\n2\tbook\tMain_Map_Book_Dialog\n"},
        {"iap_store", Pack(1, "coin", 5, 0) + Pack(2, "beginner", 3, 1) + Pack(3, "beginner", 4, 0) +
                          Pack(4, "coin", 1, 0)},
    }));
  }
  const VTableManager& Tables() { return VTableManager::Instance(); }
};

// The border is -1 on a section's first level, 1 on its last and 0 elsewhere. Level 25 is both
// first and last of section 6 and gives -1, so the first level wins. A level in the gap or outside
// the table gives section 1 with border 0.
TEST_F(TableQueries, SectionOfALevelAndItsBorders) {
  const struct {
    int level;
    int sectionId;
    int border;
  } cases[] = {{1, 1, -1}, {3, 1, 0}, {6, 1, 1}, {7, 2, -1}, {12, 2, 1}, {13, 1, 0}, {18, 1, 0},
               {19, 5, -1}, {24, 5, 1}, {25, 6, -1}, {0, 1, 0}, {26, 1, 0}, {-5, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(VTableUtil::GetSectionIdByLevel(c.level), c.sectionId);
    EXPECT_EQ(VTableUtil::GetSectionBorderType(c.level), c.border);
  }
  // Unlike the id query, which answers 1 for level 15, the config query does not fall back:
  // callers have to handle null for a level in the gap.
  EXPECT_EQ(VTableUtil::GetSectionConfigByLevel(15), nullptr);
  EXPECT_EQ(VTableUtil::MaxLevelID(), 25);
  EXPECT_EQ(VTableUtil::MaxGroupLevelID(), 9);
}

// An unknown section gives chapter id 0 but a null config. Section 3 shows this between the two
// chapters, section 9 beyond them.
TEST_F(TableQueries, ChapterOfASectionAndOfALevel) {
  EXPECT_EQ(VTableUtil::GetChapterIdBySection(2), 1);
  EXPECT_EQ(VTableUtil::GetChapterIdBySection(5), 2);
  EXPECT_EQ(VTableUtil::GetChapterIdBySection(3), 0);
  EXPECT_EQ(VTableUtil::GetChapterConfigBySection(9), nullptr);
  // The level leads to a section and that to a chapter: 8 lies in section 2 (7-12), which chapter
  // 1 covers; 25 lies in section 6, which chapter 2 covers.
  EXPECT_EQ(VTableUtil::GetChapterConfigByLevel(8)->Id, 1);
  EXPECT_EQ(VTableUtil::GetChapterConfigByLevel(25)->Id, 2);
  EXPECT_EQ(VTableUtil::GetChapterConfigByLevel(15), nullptr);  // in the gap
  EXPECT_EQ(VTableUtil::GetChapterConfigByLevel(26), nullptr);  // beyond the last level
}

TEST_F(TableQueries, BoostersByLevelKindAndId) {
  // Level 4 goes through section 1 and chapter 1 to the booster name "decor_a". Level 20 goes
  // through section 5 to chapter 2, whose "decor_missing" matches no row, hence null.
  EXPECT_EQ(VTableUtil::GetDecorBoosterByLevel(Tables(), 4)->Id, "decor_a");
  EXPECT_EQ(VTableUtil::GetDecorBoosterByLevel(Tables(), 20), nullptr);  // the chapter names no booster row
  EXPECT_EQ(VTableUtil::GetDecorBoosterByLevel(Tables(), 15)->Id, "decor_a");  // a gap counts as section 1

  // The single-row query gives null for DECOR although two such rows exist, so decor boosters have
  // to be fetched as a list. The list does not filter by unlock level: decor_b is in it despite
  // unlocking at 20.
  EXPECT_EQ(VTableUtil::GetBoosterByType(Tables(), ItemType::POINT_HINT)->Id, "designated_hint");
  EXPECT_EQ(VTableUtil::GetBoosterByType(Tables(), ItemType::MULTI_HINT), nullptr);
  EXPECT_EQ(VTableUtil::GetBoosterByType(Tables(), ItemType::COIN), nullptr);
  EXPECT_EQ(VTableUtil::GetBoosterByType(Tables(), ItemType::DECOR), nullptr);
  auto decor = VTableUtil::GetBoostersByType(Tables(), ItemType::DECOR);
  ASSERT_EQ(decor.size(), 2u);
  EXPECT_EQ(decor[0]->Id, "decor_a");
  EXPECT_EQ(decor[1]->Id, "decor_b");
  ASSERT_EQ(VTableUtil::GetBoostersByType(Tables(), ItemType::BLASTING).size(), 1u);

  // Coins have no booster row, yet "coin" still resolves to a type and an icon. An id known
  // nowhere gives NONE and an empty optional.
  EXPECT_EQ(VTableUtil::GetItemTypeById("coin"), ItemType::COIN);
  EXPECT_EQ(VTableUtil::GetItemTypeById("decor_b"), ItemType::DECOR);
  EXPECT_EQ(VTableUtil::GetItemTypeById("nothing"), ItemType::NONE);
  EXPECT_EQ(VTableUtil::GetItemResIcon("coin"), "Icon/coin_icon");
  EXPECT_EQ(VTableUtil::GetItemResIcon("blasting"), "Icon/blasting");
  EXPECT_EQ(VTableUtil::GetItemResIcon("nothing"), std::nullopt);
  // The unlock level itself counts as unlocked: 8 passes, 7 does not.
  EXPECT_TRUE(VTableUtil::IsBoosterUnlock("designated_hint", 8));
  EXPECT_FALSE(VTableUtil::IsBoosterUnlock("designated_hint", 7));
}

// The packs have orders 5, 3, 4 and 1 for ids 1 to 4, so sorting gives ids 4, 2, 3, 1. Forbidden
// pack 2 stays in the list, but the beginner query passes over it and takes pack 3.
TEST_F(TableQueries, PacksAreSortedByOrderAndTheBeginnerPackSkipsForbiddenRows) {
  const auto& packs = Tables().GetIapStore().entries();
  ASSERT_EQ(packs.size(), 4u);
  EXPECT_EQ(packs[0]->Id, 4);
  EXPECT_EQ(packs[3]->Id, 1);
  ASSERT_NE(VTableUtil::BeginnerPackEntry(), nullptr);
  EXPECT_EQ(VTableUtil::BeginnerPackEntry()->Id, 3);
  EXPECT_EQ(Tables().GetIapStoreByID(2)->Forbidden, 1);  // still found by id
}

// The count is the number of hint kinds with an amount above zero, not the sum. Pack 2 holds 5, 3
// and 1, so it counts 3 and reports POINT_HINT, its largest amount. In pack 1 the random and multi
// amounts tie at 3, and MULTI_HINT is reported.
TEST_F(TableQueries, BoosterCountOfAPack) {
  VTableIapStore table;
  table.LoadTable(Pack(1, "booster", 1, 0, 3, 0, 3, 0) + Pack(2, "booster", 1, 0, 0, 5, 3, 1) +
                  Pack(3, "coin", 1, 0) + Pack(4, "booster", 1, 0, 0, 0, 0, 2));
  const struct {
    int pack;
    int count;
    ItemType kind;
  } cases[] = {{1, 2, ItemType::MULTI_HINT}, {2, 3, ItemType::POINT_HINT}, {3, 0, ItemType::NONE},
               {4, 1, ItemType::PRE_BONUS}};
  for (const auto& c : cases) {
    // Starting from COUNT, which no case expects, shows that the query writes the kind even when
    // it finds nothing, as for pack 3.
    ItemType kind = ItemType::COUNT;
    EXPECT_EQ(VTableUtil::GetBoosterCount(*table.GetEntryByID(c.pack), kind), c.count) << c.pack;
    EXPECT_EQ(kind, c.kind) << c.pack;
  }
}

// Level 11 is past the first range and falls to the second, giving 30. Levels 0 and 51 lie in
// neither range and give 60, a default that no row holds.
TEST_F(TableQueries, AdvertCoolDownTakesTheFirstRowHoldingTheLevel) {
  EXPECT_EQ(VTableUtil::GetAdCd(1), 120);
  EXPECT_EQ(VTableUtil::GetAdCd(7), 120);  // both rows hold it
  EXPECT_EQ(VTableUtil::GetAdCd(11), 30);
  EXPECT_EQ(VTableUtil::GetAdCd(51), 60);
  EXPECT_EQ(VTableUtil::GetAdCd(0), 60);
}

// The listed dialogs come from the third column of pick_up_ui. Names in the second argument are
// taken off the list for that one call.
TEST_F(TableQueries, ManualHideWhiteList) {
  EXPECT_TRUE(VTableUtil::InManualHideWhiteList("Main_Shop_Dialog"));
  EXPECT_FALSE(VTableUtil::InManualHideWhiteList("Main_Shop_Dialog", {"Main_Shop_Dialog"}));
  EXPECT_TRUE(VTableUtil::InManualHideWhiteList("Main_Map_Book_Dialog", {"Main_Shop_Dialog"}));
  EXPECT_FALSE(VTableUtil::InManualHideWhiteList("Main_Rate_Dialog"));
}

// The picker gets the number of candidates and returns an index below it. With safe level 8,
// chapter 1 offers sections 1 and 2, since section 2 starts at 7; chapter 2 starts at 19 and
// offers none, hence null.
TEST_F(TableQueries, RandomSectionsReachUpToTheSafeLevel) {
  int seenCount = 0;
  auto pickLast = [&](int count) {
    seenCount = count;
    return count - 1;
  };
  EXPECT_EQ(VTableUtil::GetRandomSectionConfigByChapter(1, 8, pickLast)->Id, 2);
  EXPECT_EQ(seenCount, 2);
  EXPECT_EQ(VTableUtil::GetRandomSectionConfigByChapter(2, 20, pickLast)->Id, 5);  // chapter 2 from section 5 on
  EXPECT_EQ(seenCount, 1);
  EXPECT_EQ(VTableUtil::GetRandomSectionConfigByChapter(2, 8, pickLast), nullptr);
  EXPECT_EQ(VTableUtil::GetRandomSectionConfigByChapter(7, 20, pickLast), nullptr);
  EXPECT_EQ(VTableUtil::GetRandomSectionConfigByLevelAndGameType(1, 20, 8, pickLast)->Id, 5);  // replay: its own
  EXPECT_EQ(VTableUtil::GetRandomSectionConfigByLevelAndGameType(2, 20, 8, pickLast)->Id, 2);  // master: drawn
  EXPECT_EQ(seenCount, 2);
}

TEST_F(TableQueries, RandomSectionsDrawFromTheRunsGlobalGenerator) {
  // The answers 1 and 0 are indices. The first draw asks among 2 sections and takes the second;
  // the other asks among 3 (sections 1, 2 and 5, reached by level 20) and takes the first, so it
  // is not confined to one chapter.
  auto scripted = std::make_unique<ScriptedRandom>(std::deque<int32_t>{1, 0});
  // Ownership moves to the global generator on the next line, so this plain pointer is kept to
  // read the record of draws afterwards.
  ScriptedRandom* random = scripted.get();
  GlobalRandom().Set(std::move(scripted));
  EXPECT_EQ(VTableUtil::GetRandomSectionConfigByChapter(1, 8)->Id, 2);
  EXPECT_EQ(VTableUtil::GetRandomSectionConfigByLevelAndGameType(2, 20, 20)->Id, 1);
  EXPECT_EQ(random->Asked(), (std::vector<int32_t>{2, 3}));
}

}  // namespace
