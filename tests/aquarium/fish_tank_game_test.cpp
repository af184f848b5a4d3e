// The level tank: pools per fish id sized by the sections, the fish a level shows, touches and the
// swim out.
#include <gtest/gtest.h>

#include "aquarium/aquarium_fixture.h"
#include "puzzle/model/game_play_data.h"

namespace {

using aquarium_test::AquariumTest;
using engine::Vector3;

class LevelTankTest : public AquariumTest {
 protected:
  void SetUp() override {
    AquariumTest::SetUp();
    game = engine::GameObject::Create("FishTankGame")->AddComponent<FishTankGame>();
    // A fixed seed makes the tank's random draws the same on every run, so a failure can be
    // repeated.
    game->Random().Set(std::make_unique<SeededRandom>(3));
    game->SetTree(tree);
    game->Init();
    host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
  }
  // Only the level varies. Fish enter and leave at the ends of BigRange, x = -9 or 9, and their
  // places lie within the small ranges; the position checks below rest on these numbers.
  FishInitArgs Args(int level) const {
    return {.GameType = GameType::NEWEST, .Level = level, .chapterID = 1, .BigRange = {-9, 9},
            .SmallXRange = {-3, 3}, .SmallYRange = {-2, 2}};
  }
  int Count(int id) const {
    int n = 0;
    for (Fish* f : game->GetAllFish()) n += f->entry->Id == id;
    return n;
  }
  FishTankGame* game = nullptr;
  engine::Component* host = nullptr;
};

TEST_F(LevelTankTest, SectionsGiveGroupsInFirstOrderAndPoolsTheMostAnySectionShows) {
  struct Case {
    std::string text;
    std::vector<std::pair<int, int>> groups;
  };
  // Blank and unreadable entries are skipped, and an id counts where it first appears: "1,x,9,1"
  // gives two of fish 1, then one of fish 9.
  for (const Case& c : {Case{"3,,3,5", {{3, 2}, {5, 1}}}, Case{"", {}}, Case{"1,x,9,1", {{1, 2}, {9, 1}}},
                        Case{",,7,", {{7, 1}}}}) {
    VTableSectionEntry row;
    row.GameFish = c.text;
    EXPECT_EQ(FishTankGame::GetGroupInfo(row), c.groups) << c.text;
  }
  // A pool takes the largest need of any one section, not the sum: one section shows two of fish 3
  // and another three, so its pool is 3.
  EXPECT_EQ(game->Statistics(), (std::vector<std::pair<int, int>>{{3, 3}, {5, 1}, {1, 1}, {9, 1}}));
  EXPECT_FALSE(game->gameObject().ActiveSelf());
}

TEST_F(LevelTankTest, ThePreloadRunsOnItsHostAndStopsTryingAPoolItCannotFill) {
  std::vector<float> progress;
  engine::RoutineHandle preload =
      host->StartRoutine(game->InitFish([&progress](float p) { progress.push_back(p); }));
  while (preload.IsRunning()) Frames(1);
  // Four pools share 0.9 of the progress, 0.225 each. The last report is 1 and not 0.9, so a
  // loading bar always fills, even though one pool failed.
  EXPECT_EQ(progress, (std::vector<float>{0, 0.225f, 0.45f, 0.675f, 1}));
  EXPECT_EQ(game->FishGroup().at(3).size(), 3u);
  EXPECT_EQ(game->FishGroup().at(5).size(), 1u);
  // The pool that cannot be filled still has its entry, empty and marked broken, so looking it up
  // by id works.
  EXPECT_TRUE(game->FishGroup().at(9).empty());
  EXPECT_TRUE(game->IsPoolBroken(9));
  EXPECT_TRUE(log_.Contains("cannot load fish:Fish/no_such_fish"));
  for (const auto& [id, pool] : game->FishGroup())
    for (const engine::Ref<Fish>& f : pool) {
      EXPECT_EQ(f->Env, Fish::EEnv::game);
      // Preloaded fish stay hidden by the Force reason until a level shows them.
      EXPECT_TRUE(f->HasHideReason(Fish::Force));
    }
}

TEST_F(LevelTankTest, ALevelShowsItsSectionsFishFromThePoolsAndSwimsThemIn) {
  game->DisplayGameFish(Args(5));
  Frames(4);
  EXPECT_TRUE(game->gameObject().ActiveSelf());
  EXPECT_EQ(game->GetAllFish().size(), 3u);
  EXPECT_EQ(Count(3), 2);
  EXPECT_EQ(Count(5), 1);
  for (Fish* f : game->GetAllFish()) {
    EXPECT_TRUE(f->gameObject().ActiveSelf());
    EXPECT_TRUE(f->Position().x == -9 || f->Position().x == 9) << f->Position().x;
    EXPECT_GE(f->BornPosition.x, -3);
    EXPECT_LE(f->BornPosition.x, 3);
    // The tree may or may not have taken the event by now: it is either still latched or already
    // stored in SeekTarget. The target is the born place at the fish's own depth.
    EXPECT_TRUE(f->Tree()->HasEvent("MoveTarget") || f->Tree()->Get<Vector3>("SeekTarget") ==
                                                         Vector3(f->BornPosition.x, f->BornPosition.y, f->Position().z));
  }
  std::vector<Fish*> firstThree = game->GetAllFish();
  // The next section needs three of fish 3: the pool keeps its two and grows by one.
  game->DisplayGameFish(Args(15));
  Frames(4);
  EXPECT_EQ(Count(3), 3);
  EXPECT_EQ(game->FishGroup().at(3).size(), 3u);
  // The new section has no fish 5, so that one goes back to its pool hidden.
  for (Fish* f : firstThree)
    if (f->entry->Id == 5) EXPECT_TRUE(f->HasHideReason(Fish::Force));
}

TEST_F(LevelTankTest, TouchesScareNearbyFishAndLeavingSendsThemToTheNearerSide) {
  game->DisplayGameFish(Args(5));
  Frames(4);
  std::vector<Fish*> fish = game->GetAllFish();
  // Seen from the tap at (0, 1) the fish are 1, 3.5 and about 2.12 units away, so only the second
  // lies outside 2.5. Depth is not counted: at z = 4 none would be within reach.
  fish[0]->SetPosition({1, 1, 4});
  fish[1]->SetPosition({3.5f, 1, 4});
  fish[2]->SetPosition({-1.5f, -0.5f, 4});
  for (Fish* f : fish) f->MotionStatus = Fish::EMotionStatus::None;
  game->AroundClick({0, 1, 0}, 0);  // radius 0: the tank's own 2.5
  EXPECT_EQ(fish[0]->MotionStatus, Fish::EMotionStatus::Flee);
  EXPECT_EQ(fish[1]->MotionStatus, Fish::EMotionStatus::None);
  EXPECT_EQ(fish[2]->MotionStatus, Fish::EMotionStatus::Flee);

  game->Quit();
  for (Fish* f : fish) {
    EXPECT_EQ(f->MotionStatus, Fish::EMotionStatus::StayInPlace);
    EXPECT_TRUE(f->HighSpeedMove);
  }
  engine::bt::EventArgs args;
  // Taken before another frame runs, while the event is still latched. The fish at x = 3.5 leaves
  // for 9 and the one at -1.5 for -9, each keeping its height and depth.
  ASSERT_TRUE(fish[1]->Tree()->TakeEvent("MoveTarget", args));
  EXPECT_EQ(args.first, (Vector3{9, 1, 4}));
  ASSERT_TRUE(fish[2]->Tree()->TakeEvent("MoveTarget", args));
  EXPECT_EQ(args.first, (Vector3{-9, -0.5f, 4}));

  std::vector<Fish*> some;
  // Asking for more than the three fish on show succeeds and fills the rest with null, so a caller
  // has to check each entry.
  EXPECT_TRUE(game->GetRandomFish(5, some));
  EXPECT_EQ(some.size(), 5u);
  EXPECT_EQ(std::count(some.begin(), some.end(), nullptr), 2);
  game->SetFishDeactive();
  EXPECT_FALSE(game->gameObject().ActiveSelf());
  // A hidden tank gives false and also empties the list, which still held five entries.
  EXPECT_FALSE(game->GetRandomFish(2, some));
  EXPECT_TRUE(some.empty());
}

TEST_F(LevelTankTest, TheAquariumPortPassesTheScreensRequestsOn) {
  Aquarium aquarium(tank, game, nullptr);
  aquarium.DisplayGameFish(GameType::NEWEST, 5, 1, -9, 9, -3, 3, -2, 2);
  Frames(4);
  ASSERT_EQ(game->GetAllFish().size(), 3u);
  aquarium.ForceBackflipAll();
  for (Fish* f : game->GetAllFish()) EXPECT_EQ(f->MotionStatus, Fish::EMotionStatus::Backflip);
  EXPECT_FALSE(aquarium.IsFeedUnlocked());
  EXPECT_EQ(aquarium.GetFeedCd(), 10000);
  bool called = false;
  aquarium.UnlockFishByLevel(99, [&called] { called = true; });
  // No fish unlocks at 99, yet the callback runs before the call returns, so a screen waiting for
  // it is not left hanging.
  EXPECT_TRUE(called);
}

}  // namespace
