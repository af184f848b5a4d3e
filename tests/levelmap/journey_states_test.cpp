/*
 * Checks how the level map logic derives the states of levels, chests, groups, chapters and
 * decorations. Two levels drive it: the one in the player's record, and the synced LastLevel, up
 * to which the map has advanced. Start brings a first sync that holds back at an untaken chest;
 * SyncLevelData with false then sets the synced level freely, while true keeps the hold. Ordinary
 * groups are three levels wide, and CurrentGroupId with CurrentGroupProgress remembers how far the
 * map has shown them.
 */
#include <gtest/gtest.h>

#include "engine/io/prefs.h"
#include "gamedata/tables/prefs_define.h"
#include "journey_fixture.h"

namespace {

using journey_test::JourneyTest;
using S = LevelInfo::State;

// One node seen from both levels: levelState is judged against the synced level, realState against
// the player's. With player 5 and synced 4, node 5 is LOCKED by the first and CURRENT by the
// second. The chests are marked taken before the first sync.
struct NodeCase {
  const char* name;
  int player;       // UserData.Level
  int synced;       // LastLevel, set without the hold-back
  std::set<int> chests;
  int node;
  S levelState;
  S realState;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NodeCase; without it a failure prints raw bytes.
void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.name; }

class NodeStateTest : public JourneyTest, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(NodeStateTest, StateAgainstSyncedAndPlayerLevel) {
  const NodeCase& c = GetParam();
  // Start(10) without chest 100009 leaves the synced level at 9. The second sync passes false to
  // set 10 all the same, which the rows about untaken chests depend on.
  Start(c.player, c.chests)->SyncLevelData(c.synced, false);
  EXPECT_EQ(logic->GetLvInfoByLvId(c.node)->LevelState(), c.levelState);
  EXPECT_EQ(logic->GetLvInfoByLvId(c.node)->RealState(), c.realState);
}

// An untaken chest locks the level right behind it: with both levels at 10, level 10 waits for
// chest 100009, but at 11 it counts as completed without it. The function at the end turns the row
// names into test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Nodes, NodeStateTest,
    ::testing::Values(
        NodeCase{"LevelAtSyncedIsCurrent", 5, 5, {}, 5, S::CURRENT, S::CURRENT},
        NodeCase{"LevelAboveSyncedIsLocked", 5, 4, {}, 5, S::LOCKED, S::CURRENT},
        NodeCase{"LevelBelowSyncedIsCompleted", 7, 6, {}, 5, S::COMPLETED, S::COMPLETED},
        NodeCase{"SectionStartLockedBehindUntakenChest", 10, 10, {}, 10, S::LOCKED, S::LOCKED},
        NodeCase{"SectionStartCurrentOnceChestTaken", 10, 10, {100009}, 10, S::CURRENT, S::CURRENT},
        NodeCase{"SectionStartCompletedBeyondIt", 11, 11, {}, 10, S::COMPLETED, S::COMPLETED},
        NodeCase{"ChestLockedUntilPassed", 9, 9, {}, 100009, S::LOCKED, S::LOCKED},
        NodeCase{"ChestUnlockedWhenPassed", 10, 10, {}, 100009, S::UNLOCKED, S::UNLOCKED},
        NodeCase{"ChestTakenIsCompletedWhateverTheLevel", 1, 1, {100009}, 100009, S::COMPLETED, S::COMPLETED},
        NodeCase{"ChapterStartLockedBehindChapterChest", 16, 16, {100009}, 16, S::LOCKED, S::LOCKED},
        NodeCase{"MasterLockedWhileLastChestUntaken", 22, 22, {}, 22, S::LOCKED, S::LOCKED},
        NodeCase{"MasterLockedUntilSyncedBeyondLast", 22, 21, {200021}, 22, S::LOCKED, S::CURRENT},
        NodeCase{"MasterCurrentOnceBothHold", 22, 22, {200021}, 22, S::CURRENT, S::CURRENT}),
    [](const auto& info) { return info.param.name; });

TEST_F(JourneyTest, ChaptersGroupsAndLookups) {
  Start(1);
  ASSERT_TRUE(logic->ContentRefused().empty());
  std::vector<int> ids;
  for (const auto& group : logic->GetChapInfoByChapId(1)->GetGroupInfos()) ids.push_back(group->Id);
  // A group's id is (first id - 1) / 3, rounded down. Levels 7-9 give 2 and chest 100009 gives
  // 33336, so ids are not positions: that chest sits at index 3, while id 3 belongs to levels
  // 10-12.
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, (100009 - 1) / 3, 3, 4, (100015 - 1) / 3}));
  const auto& last = logic->GetChapInfoByChapId(2)->GetGroupInfos();
  ASSERT_EQ(last.size(), 4u);
  EXPECT_EQ(last[2]->Type(), GroupType::Reward);
  EXPECT_EQ(last[3]->Type(), GroupType::Master);
  EXPECT_EQ(last[3]->Levels.front()->LevelId, 22);

  ChapterInfo* first = logic->GetChapInfoByChapId(1);
  EXPECT_EQ(first->StartLevel(), 1);
  EXPECT_EQ(first->EndLevel(), 15);
  EXPECT_EQ(logic->GetChapInfoByChapId(2)->EndLevel(), 200021);  // no level is the end of the last chapter
  EXPECT_TRUE(logic->IsChpaterEnd(15));
  EXPECT_FALSE(logic->IsChpaterEnd(21));
  EXPECT_TRUE(logic->IsSectionEnd(9));
  EXPECT_FALSE(logic->IsSectionEnd(100009));
  EXPECT_EQ(logic->GetRewardLevelInfo(15)->LevelId, 100015);
  EXPECT_EQ(logic->GetRewardLevelInfo(14), nullptr);
  EXPECT_EQ(logic->GetRewardLevelInfo(40)->LevelId, 200021);  // clamped to the highest level
  // Chest 100015 is untaken, so level 16 still counts as chapter 1; taking it at the end of this
  // test moves 16 to chapter 2.
  EXPECT_EQ(logic->GetAvailableChapterByLvId(16)->Id(), 1);
  EXPECT_EQ(logic->GetAvailableChapterByLvId(22)->Id(), 2);
  EXPECT_EQ(logic->GetGroupInfoByLevel(0), nullptr);
  EXPECT_EQ(logic->GetGroupInfoByLevel(22)->Levels.size(), 1u);
  // The label is the group id plus one, then the level's place: 14 is second in group 4 (13-15),
  // so "5-2". A level outside the group gets the place -1.
  EXPECT_EQ(logic->GetGroupInfoByLevel(14)->GetLabelText(14), "5-2");
  EXPECT_EQ(logic->GetGroupInfoByLevel(14)->GetLabelText(1), "5--1");
  EXPECT_TRUE(logic->GetLvInfoByLvId(100015)->IsRewardPro());
  EXPECT_TRUE(logic->GetLvInfoByLvId(9)->IsUnlockLevel());  // a decoration unlocks at 10
  EXPECT_FALSE(logic->GetGroupInfoByLevel(1)->IsUnlockLevel());
  EXPECT_TRUE(logic->GetGroupInfoByLevel(16)->IsUnlockLevel());  // the fish of 19
  EXPECT_FALSE(logic->GetLvInfoByLvId(18)->IsUnlockLevel());     // a level counts decorations only
  EXPECT_EQ(logic->FirstDecorationUnlockLevel(), 10);

  record->SetSectionRewardTaken(100015);
  EXPECT_EQ(logic->GetAvailableChapterByLvId(16)->Id(), 2);
}

TEST_F(JourneyTest, ChapterRecordsHoldTheirDecorationsAndFish) {
  Start(1);
  ChapterInfo* first = logic->GetChapInfoByChapId(1);
  ChapterInfo* second = logic->GetChapInfoByChapId(2);
  EXPECT_EQ(first->GetDecorationInfoList().size(), 2u);
  EXPECT_EQ(second->GetDecorationInfos().at("deco_1")->decorationConfig->Id, 201);
  ASSERT_EQ(first->GetFishInfos().size(), 1u);  // the fish of unlock level -1
  EXPECT_EQ(second->GetFishInfos().front()->entry->Id, 2);
  // fishIdList repeats the chapter row, "1,2", while GetFishInfos goes by unlock level, so fish 1
  // is listed for both chapters but held by the first.
  EXPECT_EQ(second->fishIdList, (std::vector<int>{1, 2}));
  EXPECT_TRUE(first->GetFishInfos().front()->IsUnlock());
}

TEST_F(JourneyTest, GroupStatesAndDefaultLevel) {
  Start(5);  // first sync: group 1 with progress 0
  EXPECT_EQ(logic->CurrentGroupId(), 1);
  EXPECT_EQ(logic->CurrentGroupProgress(), 0);
  EXPECT_EQ(logic->GetGroupInfoByLevel(1)->State(), GroupState::COMPLETED);
  auto current = logic->GetGroupInfoByLevel(4);
  EXPECT_EQ(current->State(), GroupState::CURRENT);
  EXPECT_TRUE(logic->HaveStarLeft(*current));  // level 4 completed, not yet shown
  EXPECT_EQ(current->DefaultLevel()->LevelId, 5);
  EXPECT_EQ(current->defaultLevel->LevelId, 5);
  // The next group waits while the current one has progress to show.
  EXPECT_TRUE(logic->HaveStarLeftInPrelevel(*logic->GetGroupInfoByLevel(7)));
  EXPECT_EQ(logic->GetGroupInfoByLevel(7)->State(), GroupState::LOCKED);

  // A replay in progress picks its own level in its group, the first level in another.
  PrefsDefine::LastReplayLevel.SetValue(2);
  EXPECT_EQ(logic->GetGroupInfoByLevel(1)->DefaultLevel()->LevelId, 2);
  EXPECT_EQ(logic->GetGroupInfoByLevel(7)->DefaultLevel()->LevelId, 7);
  PrefsDefine::LastReplayLevel.SetValue(0);
  EXPECT_EQ(logic->GetGroupInfoByLevel(1)->DefaultLevel()->LevelId, 1);
}

TEST_F(JourneyTest, GroupOneIsNeverHeldByTheGroupBefore) {
  Start(1);
  ASSERT_EQ(logic->CurrentGroupId(), 0);
  EXPECT_FALSE(logic->HaveStarLeftInPrelevel(*logic->GetGroupInfoByLevel(4)));
  logic->SyncLevelData(4, false);  // group 1, progress counted against 1
  EXPECT_TRUE(logic->HaveStarLeftInPrelevel(*logic->GetGroupInfoByLevel(7)));
}

TEST_F(JourneyTest, ChestGroupStates) {
  Start(10);  // held back to 9 while chest 100009 is untaken
  auto chest = [&] { return logic->GetChapInfoByChapId(1)->GetGroupInfos()[3].get(); };
  EXPECT_EQ(logic->LastLevel(), 9);
  EXPECT_EQ(chest()->State(), GroupState::LOCKED);
  logic->SyncLevelData(10, false);
  EXPECT_EQ(chest()->State(), GroupState::UNLOCKED);
  EXPECT_EQ(logic->GetGroupInfoByLevel(10)->State(), GroupState::LOCKED);
  // No sync follows: the states are worked out when asked, so the chest record alone completes
  // this group and frees level 10.
  record->SetSectionRewardTaken(100009);
  EXPECT_EQ(chest()->State(), GroupState::COMPLETED);
  EXPECT_EQ(logic->GetGroupInfoByLevel(10)->State(), GroupState::CURRENT);
}

TEST_F(JourneyTest, SyncHoldsBackAtAnUntakenChapterChest) {
  Start(16, {100009});
  EXPECT_EQ(logic->LastLevel(), 15);
  EXPECT_EQ(State(15), S::CURRENT);
  EXPECT_EQ(State(100015), S::LOCKED);
  EXPECT_EQ(logic->GetAvailableChapterByLvId(16)->Id(), 1);
  logic->SyncLevelData(16, false);
  EXPECT_EQ(State(100015), S::UNLOCKED);

  record->SetSectionRewardTaken(100015);
  logic->SyncLevelData(record->Level(), true);
  EXPECT_EQ(logic->LastLevel(), 16);
  EXPECT_EQ(logic->GetCurrentChapter()->Id(), 2);
}

TEST_F(JourneyTest, GroupLeftStarMovesOnlyForward) {
  Start(5);
  logic->SyncLevelData(6, false);  // progress of group 1 against 5: level 4
  EXPECT_EQ(logic->CurrentGroupProgress(), 1);
  // Synced 6 means that levels 4 and 5 are done, 2 of group 1; minus the 1 already shown leaves 1.
  EXPECT_EQ(logic->GetGroupLeftStar(5), 1);  // level 5 completed, not yet shown

  EXPECT_EQ(logic->GetGroupLeftStar(2), 0);
  EXPECT_TRUE(log_.Contains("[LevelMapLogic]group.Progress - group.Id < CurrentGroupId"));
  EXPECT_EQ(logic->CurrentGroupId(), 1);
  EXPECT_EQ(logic->CurrentGroupProgress(), 1);

  logic->SyncLevelData(8, false);
  EXPECT_EQ(logic->CurrentGroupId(), 2);
  record->Members().level = 8;
  // This is more than a read: asked about level 10 in group 3, ahead of current group 2, it makes
  // 3 the current group with progress 0. An earlier group, as with level 2 above, yields 0 and a
  // log line and moves nothing.
  EXPECT_EQ(logic->GetGroupLeftStar(10), 0);
  EXPECT_EQ(logic->CurrentGroupId(), 3);
  EXPECT_EQ(logic->CurrentGroupProgress(), 0);
}

TEST_F(JourneyTest, GroupProgressSurvivesARestartAndTheFirstSyncCountsFromZero) {
  Start(5)->SyncLevelData(6, false);
  ASSERT_EQ(logic->CurrentGroupProgress(), 1);
  Restart();
  EXPECT_EQ(Eng().GetPrefs().GetInt("__CurrentGroupId"), 1);
  EXPECT_EQ(Eng().GetPrefs().GetInt("__CurrentGroupProgress"), 1);
  ASSERT_TRUE(journey_test::LoadTexts(journey_test::FixtureTexts()));
  // The first sync of the new logic puts progress 0 over the stored 1, so levels 4 and 5 both
  // count as not yet shown.
  Start(6);
  EXPECT_EQ(logic->CurrentGroupId(), 1);
  EXPECT_EQ(logic->CurrentGroupProgress(), 0);
  EXPECT_EQ(logic->GetGroupLeftStar(6), 2);
}

TEST_F(JourneyTest, DecorationUnlockFollowsTheSyncedLevel) {
  Start(9);
  DecorationInfo* deco = logic->GetDecorationByLevel(10)->front();
  EXPECT_FALSE(deco->IsUnlock());
  // The chest goes first, since an untaken one would hold the sync at 9 and leave the decoration
  // locked.
  record->SetSectionRewardTaken(100009);
  record->Members().level = 10;
  logic->SyncLevelData(10, true);
  EXPECT_TRUE(deco->IsUnlock());  // at its level, while the map has not shown group 3's progress
  EXPECT_EQ(deco->ChapterId(), 1);
}

}  // namespace
