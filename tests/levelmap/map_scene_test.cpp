// The map scene: a chapter loads from its bundle into points, cursor and paths; the manager's
// geometry and screen queries; loads that overlap; and the mends for lost callbacks and failed loads.
#include <cmath>

#include "engine/core/game_object.h"
#include "levelmap/map/current_level_cursor.h"
#include "levelmap/map/map_unlock_object.h"
#include "map_fixture.h"

namespace map_test {
namespace {

constexpr float W = 5.4f;  // half the view: 9.6 x 1080 / 1920

TEST_F(MapTest, LoadPutsAPointOnEveryGroupAndTheCursorAboveTheCurrentOne) {
  StartMap(5);
  ASSERT_TRUE(Load(1));
  EXPECT_TRUE(manager->LoadComplete());
  EXPECT_EQ(manager->Map()->GroupItems().size(), 7u);  // five groups of levels and two chests
  for (int level : {1, 4, 7, 10, 13}) ASSERT_NE(Item(level), nullptr) << level;
  EXPECT_NE(Item(100009), nullptr);
  EXPECT_EQ(Item(16), nullptr);
  // P(level) is the negated local x of the group's point in the chapter object.
  EXPECT_FLOAT_EQ(manager->Map()->GetItemPointCenterPosition(5), -AnchorX(1));
  EXPECT_TRUE(std::isnan(manager->Map()->GetItemPointCenterPosition(0)));
  engine::GameObject* cursor = manager->Map()->CursorGo.Get();
  ASSERT_TRUE(cursor->ActiveInHierarchy());
  engine::Vector3 at = cursor->transform().Position() - Item(5)->transform().Position();
  EXPECT_NEAR(at.y, 0.3f, 1e-4f);
  EXPECT_NEAR(at.x, 0, 1e-4f);
  // Above a chest the cursor stands higher.
  manager->SetToLevel(100009);
  at = cursor->transform().Position() - Item(100009)->transform().Position();
  EXPECT_NEAR(at.y, 0.7f, 1e-4f);
  // The first path reaches the current group; the second is not drawn yet.
  EXPECT_FLOAT_EQ(Line("line_1")->ClipEnd(), static_cast<float>(PercentOf(5)));
  EXPECT_EQ(Line("line_2")->ClipEnd(), 0);
  // One range notice: Min = M - B.min.x - W, Max = B.max.x - M - W.
  ASSERT_EQ(ranges.size(), 1u);
  const engine::Rect b = manager->Map()->Bounds();
  EXPECT_FLOAT_EQ(ranges[0].Min, -W);  // measured while the chapter object stood at 0
  EXPECT_FLOAT_EQ(ranges[0].Max, b.width - W);
  // Decorations are bound to their records, locked until their levels.
  ASSERT_EQ(manager->Map()->GetUnlockObjects().size(), 2u);
  EXPECT_FALSE(manager->Map()->GetUnlockObject("deco_1")->IsUnlocked());
  EXPECT_EQ(manager->Map()->GetUnlockObject(""), nullptr);
}

TEST_F(MapTest, AFinishedChapterDrawsEveryPathAndShowsNoCursor) {
  StartMap(16, {100009, 100015});
  ASSERT_TRUE(Load(1));
  EXPECT_FALSE(manager->Map()->CursorGo.Get()->ActiveSelf());
  EXPECT_FLOAT_EQ(Line("line_1")->ClipEnd(), 1);
  EXPECT_FLOAT_EQ(Line("line_2")->ClipEnd(), 1);
  for (LevelGroupItem* item : manager->Map()->GroupItems()) EXPECT_EQ(item->OldState(), GroupState::COMPLETED);
  // The player is beyond this chapter: its end level is the one to focus.
  EXPECT_EQ(manager->GetCurrentLevel(), 15);
  EXPECT_TRUE(manager->Map()->GetUnlockObject("deco_2")->IsUnlocked());
}

TEST_F(MapTest, RefreshesOnlyWidenAPathWhateverTheirOrder) {
  StartMap(8);  // group 2 current, groups 0 and 1 completed, all on line_1
  ASSERT_TRUE(Load(1));
  const float reach = static_cast<float>(PercentOf(8));
  for (bool later : {false, true}) {
    Line("line_1")->SetClipRange(0, 0);
    if (later) Item(8)->Refresh(), Item(1)->Refresh();
    else Item(1)->Refresh(), Item(8)->Refresh();
    EXPECT_FLOAT_EQ(Line("line_1")->ClipEnd(), reach) << later;
  }
  // Growing a path tweens from the previous anchor's place to its own, with the follower on it.
  Line("line_1")->SetClipRange(0, static_cast<float>(PercentOf(5)));
  manager->IncreasePath(8, nullptr);
  Frames(16);
  const float midway = Line("line_1")->ClipEnd();
  EXPECT_GT(midway, PercentOf(5));
  EXPECT_LT(midway, reach);
  EXPECT_TRUE(manager->Lines()->follower.Get()->gameObject().ActiveSelf());
  Frames(48);
  EXPECT_FLOAT_EQ(Line("line_1")->ClipEnd(), reach);
  EXPECT_FALSE(manager->Lines()->follower.Get()->gameObject().ActiveSelf());
}

TEST_F(MapTest, LoadingTheLoadedChapterRefreshesWithoutANewRange) {
  StartMap(5);
  ASSERT_TRUE(Load(1));
  std::vector<float> progress;
  bool done = false;
  manager->SetChapter(logic->GetChapInfoByChapId(1), [&done] { done = true; }, [&progress](float p) { progress.push_back(p); });
  ASSERT_TRUE(PumpUntil([&done] { return done; }));
  EXPECT_EQ(progress, std::vector<float>{1});
  EXPECT_EQ(ranges.size(), 1u);
  EXPECT_TRUE(log_.Contains("DoRefreshMap"));
}

TEST_F(MapTest, TwoRequestsInOneFrame) {
  StartMap(16, {100009, 100015});
  // For different chapters: the second replaces the first, whose callback never comes.
  bool first = false, second = false;
  manager->SetChapter(logic->GetChapInfoByChapId(1), [&first] { first = true; }, nullptr);
  manager->SetChapter(logic->GetChapInfoByChapId(2), [&second] { second = true; }, nullptr);
  ASSERT_TRUE(PumpUntil([&second] { return second; }));
  Frames(10);
  EXPECT_FALSE(first);
  EXPECT_EQ(manager->GetChapterInfo()->Id(), 2);
  EXPECT_EQ(manager->Map()->Chapter()->Name(), "map_two");
  EXPECT_EQ(ranges.size(), 1u);
  // For the chapter that is loading: the repeated request joins the load and both callers hear back.
  ASSERT_TRUE(Load(1));
  bool a = false, b = false;
  manager->SetChapter(logic->GetChapInfoByChapId(2), [&a] { a = true; }, nullptr);
  manager->SetChapter(logic->GetChapInfoByChapId(2), [&b] { b = true; }, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return a && b; }));
  EXPECT_TRUE(log_.Contains("duplicate loading request"));
}

TEST_F(MapTest, AChapterThatCannotLoadFallsBackToChapterOne) {
  std::filesystem::remove(assets.Path() / "map_two.bundle");
  StartMap(16, {100009, 100015});
  bool done = false;
  manager->Init([&done] { done = true; }, nullptr);
  ASSERT_TRUE(PumpUntil([&done] { return done; }));
  EXPECT_EQ(manager->GetChapterInfo()->Id(), 1);
  EXPECT_FALSE(manager->LastLoadFailed());
  EXPECT_TRUE(log_.Contains("chapter 1 instead"));
  EXPECT_TRUE(manager->LoadComplete());
  // Chapter 1 failing too ends the load, with its error, and still calls back.
  std::filesystem::remove(assets.Path() / "map_one.bundle");
  Restart();
  ASSERT_TRUE(journey_test::LoadTexts([] {
    journey_test::Texts t = journey_test::FixtureTexts();
    t["chapter"] = journey_test::Chapter(1, 1, 2, "decor_01", "1", "map_one") +
                   journey_test::Chapter(2, 3, 3, "decor_02", "1,2", "map_two");
    return t;
  }()));
  engine::StreamingAssets::Get().SetRoot(assets.Path());
  record.reset();
  StartMap(16, {100009, 100015});
  done = false;
  manager->Init([&done] { done = true; }, nullptr);
  ASSERT_TRUE(PumpUntil([&done] { return done; }));
  EXPECT_TRUE(manager->LastLoadFailed());
  EXPECT_TRUE(log_.Contains("chapter 1 map not loaded"));
  EXPECT_EQ(manager->MapTrans(), nullptr);
}

TEST_F(MapTest, FocusAndScreenQueries) {
  StartMap(5);
  ASSERT_TRUE(Load(1));
  // A level with no point on this map logs and still calls back.
  bool called = false;
  manager->FocusLevel(22, false, [&called] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_TRUE(log_.Contains("FocusLevel: GetFocusPosition error centerPos is null"));
  // An immediate focus puts the point in the middle, clamped to the map.
  manager->FocusLevel(13, true, nullptr);
  EXPECT_FLOAT_EQ(MapX(), -AnchorX(5));
  EXPECT_EQ(manager->IsCurrentLevelInSceen(), -AnchorX(5) + AnchorX(1));
  manager->FocusLevel(5, true, nullptr);
  const float home = MapX();
  EXPECT_EQ(manager->IsCurrentLevelInSceen(), 0);  // on screen
  EXPECT_TRUE(manager->IsWithinUnlockArea());
  // A smooth focus calls back after the move time and 0.3 s.
  called = false;
  manager->FocusLevel(10, false, [&called] { called = true; });
  Frames(50);
  EXPECT_FALSE(called);
  Frames(2);
  EXPECT_TRUE(called);
  EXPECT_NE(MapX(), home);
  // Unlocked share of the map: (W * 5/6 - P) / width; without a point, 0 before the chapter and 1 after.
  shares.clear();
  manager->RefreshUnlockArea(5);
  manager->RefreshUnlockArea(22);
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_FLOAT_EQ(shares[0], (W * 5 / 6 + AnchorX(1)) / manager->Map()->Bounds().width);
  EXPECT_EQ(shares[1], 1);
  // Start and end points come out as screen positions.
  ASSERT_TRUE(manager->GetStartPosition().has_value());
  EXPECT_LT(manager->GetStartPosition()->x, manager->GetEndPosition()->x);
}

TEST_F(MapTest, CurrentLevelAcrossChaptersAndTheNearestTalkingDecoration) {
  StartMap(13);
  ASSERT_TRUE(Load(2));
  EXPECT_EQ(manager->GetCurrentLevel(), 16);  // a later chapter: its start level
  EXPECT_EQ(manager->IsCurrentLevelInSceen(), -1);
  EXPECT_TRUE(manager->IsWithinUnlockArea());
  ASSERT_TRUE(Load(1));
  EXPECT_EQ(manager->GetCurrentLevel(), 13);
  // deco_1 and deco_2 stand at the same x: the earlier one in the list wins the tie.
  manager->ScrollView.Get()->ScrollTo({-6, 0, 0}, true);
  MapUnlockObject* talker = manager->FindTalkDecosInScreen();
  ASSERT_NE(talker, nullptr);
  EXPECT_EQ(talker->gameObject().Name(), "deco_1");
  EXPECT_FLOAT_EQ(talker->TempOffset, -1);  // X - P(object) = -6 + 5
}

TEST_F(MapTest, TutorialTargetsAndTaps) {
  StartMap(13);
  ASSERT_TRUE(Load(1));
  EXPECT_EQ(manager->FindSceneObjects(LevelMapManager::kMapDecorationMask, "10").size(), 1u);
  EXPECT_TRUE(manager->FindSceneObjects(LevelMapManager::kMapDecorationMask, "ten").empty());
  EXPECT_TRUE(manager->FindSceneObjects(LevelMapManager::kMapDecorationMask, "").empty());
  EXPECT_TRUE(manager->FindSceneObjects(3, "10").empty());
  // A tap picks the topmost collider under the finger; open water is the backdrop.
  manager->FocusLevel(10, true, nullptr);
  engine::PointerEventData tap;
  tap.position = {540, 960};
  engine::GameObject* hit = manager->OnClick(tap);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->GetComponent<LevelGroupItem>(), Item(10)) << hit->Path();
  tap.position = {540, 960 - 600};
  EXPECT_EQ(manager->OnClick(tap)->Name(), "bg_group");
}

TEST_F(MapTest, UnlockingADecorationWaitsForItsClip) {
  StartMap(10);
  ASSERT_TRUE(Load(1));
  std::optional<bool> result;
  manager->CheckUnlock(10, [&result](bool r) { result = r; });
  Frames(20);
  EXPECT_FALSE(result.has_value());
  ASSERT_TRUE(PumpUntil([&result] { return result.has_value(); }));
  EXPECT_TRUE(*result);
  EXPECT_TRUE(manager->Map()->GetUnlockObject("deco_1")->IsUnlocked());
  EXPECT_EQ(Tracked(), std::vector<std::string>{"level_clear_record:map_decor_display"});
  // A level that unlocks only a fish: no fish tank yet, so it reports false after 0.3 s.
  result.reset();
  manager->CheckUnlock(19, [&result](bool r) { result = r; });
  ASSERT_TRUE(PumpUntil([&result] { return result.has_value(); }));
  EXPECT_FALSE(*result);
}

}  // namespace
}  // namespace map_test
