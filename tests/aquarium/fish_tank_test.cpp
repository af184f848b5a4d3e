// The map tank: placement over the scroll range, the unlocked share, visibility, taps and the unlock
// show with its rewards.
#include <gtest/gtest.h>

#include "aquarium/aquarium_fixture.h"
#include "engine/ui/camera.h"

namespace {

using aquarium_test::AquariumTest;
using engine::Vector3;

TEST_F(AquariumTest, FishAreBornAtTheInnerCutsOfTheRangeAndStartInTheBand) {
  struct Case {
    std::vector<int> ids;
    float min, max;
  };
  for (const Case& c : {Case{{1}, 2, 30}, Case{{1, 2, 3}, 2, 30}, Case{{1, 3, 2, 4}, -1, 12}}) {
    chapterFish = c.ids;
    tank->OnUpdateRangeX({c.min, c.max});
    EXPECT_EQ(tank->transform().Position().x, -c.max);
    // For three fish over 2 to 30, W is 42.8 and the cuts lie 10.7 apart, which puts the fish at
    // 3.3, 14 and 24.7. Both ends of the range stay free.
    const float W = 2 * 5.4f + c.min + c.max;
    const int n = static_cast<int>(c.ids.size());
    ASSERT_EQ(tank->Fishes().size(), c.ids.size());
    for (int i = 0; i < n; ++i) {
      Fish* fish = tank->Fishes()[i].Get();
      EXPECT_NEAR(fish->BornPosition.x, W * (i + 1) / (n + 1) - c.min - 5.4f, 1e-4f) << n << " fish, fish " << i;
      // The fish keep the order of the chapter's list and are not sorted by id, as {1, 3, 2, 4}
      // shows.
      EXPECT_EQ(fish->entry->Id, c.ids[i]);
      const Vector3 p = fish->Position();
      EXPECT_GE(p.z, tank->zMin());
      EXPECT_LE(p.z, tank->zMax());
      EXPECT_LE(std::fabs(p.x - fish->BornPosition.x), tank->GetSpaceHalfWidth() * 1.5f + 1e-3f);
    }
  }
  // The tank is rebuilt on each range: the old fish are gone.
  EXPECT_EQ(tank->FishGroup().size(), 3u);
}

TEST_F(AquariumTest, TheUnlockedShareAndTheLevelDecideWhichFishShow) {
  lastLevel = 30;
  tank->OnUpdateRangeX({0, 20});
  tank->OnProportionChange(0.5f);
  std::vector<bool> shown;
  for (const engine::Ref<Fish>& f : tank->Fishes()) shown.push_back(f->gameObject().ActiveSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false}));  // 0, 0.25 and 0.5 are below 0.51
  EXPECT_TRUE(tank->Fishes()[3]->HasHideReason(Fish::Pos));

  lastLevel = 16;
  // The new level takes effect through this rebuild, and the full share on the next line leaves
  // the level as the only reason to hide a fish.
  tank->OnUpdateRangeX({0, 20});
  tank->OnProportionChange(1);
  EXPECT_EQ(Shown().size(), 3u);  // fish 3 waits for level 22
  EXPECT_TRUE(tank->Fishes()[2]->HasHideReason(Fish::Level));
}

TEST_F(AquariumTest, HidingTheMapHidesItsFishOnceAndShowingBringsThemBack) {
  lastLevel = 30;
  tank->OnUpdateRangeX({0, 20});
  tank->OnVisibleChanged(false);
  EXPECT_FALSE(tank->gameObject().ActiveSelf());
  EXPECT_TRUE(Shown().empty());
  Fish* first = tank->Fishes()[0].Get();
  // These values serve as marks: a reset would wipe them, so their survival shows that repeated
  // hiding does nothing. Showing the map again does reset them.
  first->MotionStatus = Fish::EMotionStatus::Flee;
  first->Velocity = {1, 1, 0};
  tank->OnVisibleChanged(false);  // repeats the state: nothing
  first->AddHideReason(Fish::Force);  // already set: no reset either
  EXPECT_EQ(first->MotionStatus, Fish::EMotionStatus::Flee);
  EXPECT_EQ(first->Velocity, (Vector3{1, 1, 0}));
  tank->OnVisibleChanged(true);
  EXPECT_EQ(Shown().size(), 4u);
  EXPECT_EQ(first->MotionStatus, Fish::EMotionStatus::None);
  EXPECT_EQ(first->Velocity, Vector3{});
}

TEST_F(AquariumTest, ATapMakesTheFishWithinTheRadiusFlee) {
  engine::Camera* camera = engine::GameObject::Create("BgCamera")->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(9.6f);
  tank->pCamera = camera;
  tank->InitSpace();
  lastLevel = 30;
  chapterFish = {1, 2};
  tank->OnUpdateRangeX({0, 20});
  Fish* near = tank->Fishes()[0].Get();
  Fish* far = tank->Fishes()[1].Get();
  // In tank space: the tap lands 2 units from one fish and 6 from the other.
  const Vector3 tap = tank->transform().TransformPoint({0, 0, 0});
  near->SetPosition({2, 0, 64});
  far->SetPosition({-6, 0, 65});
  // The tap goes out through the camera and comes back through OnClick, so the conversion from
  // screen to tank space is tested as well.
  const Vector3 screen = camera->WorldToScreenPoint(tap);
  tank->OnClick(screen.XY());
  EXPECT_EQ(near->MotionStatus, Fish::EMotionStatus::Flee);
  EXPECT_TRUE(near->Tree()->HasEvent("AroundClicked"));
  EXPECT_EQ(far->MotionStatus, Fish::EMotionStatus::None);
  EXPECT_FALSE(far->Tree()->HasEvent("AroundClicked"));
  // A locked fish resumes its tree but ignores the tap.
  near->SetBehaviorEnabled(true);
  near->SetIsLock(true);
  near->MotionStatus = Fish::EMotionStatus::None;
  tank->OnClick(screen.XY());
  EXPECT_FALSE(near->BehaviorEnabled());
  EXPECT_EQ(near->MotionStatus, Fish::EMotionStatus::None);
}

TEST_F(AquariumTest, AClearShowsTheLevelsFishAndOnlyTheFirstThrowsTheRewards) {
  lastLevel = 15;
  tank->OnUpdateRangeX({0, 20});
  tank->OnProportionChange(1);
  // At level 15 just the first fish is out; the two of level 16 and the one of level 22 wait.
  ASSERT_EQ(Shown().size(), 1u);
  bool done = false;
  tank->UnlockFishByLevel(16, [&done] { done = true; });
  EXPECT_EQ(Shown().size(), 3u);  // fish 2 and 4 unlock at 16
  // A frame is 1/64 s here. The throw falls between frame 38 (0.594 s) and frame 40 (0.625 s).
  Frames(38);                     // 0.59 s
  EXPECT_TRUE(tank->thrown.empty());
  Frames(2);
  ASSERT_EQ(tank->thrown.size(), 2u);  // the slot of count 0 throws nothing; one group, one set
  EXPECT_EQ(tank->thrown[0].item, "coin");
  EXPECT_EQ(tank->thrown[0].count, 50);
  EXPECT_EQ(tank->thrown[1].item, "random_hint");
  EXPECT_FALSE(done);
  // 160 frames in all make the 2.5 s after which the show reports its end.
  Frames(120);  // 2.5 s in all
  EXPECT_TRUE(done);

  bool none = false;
  tank->UnlockFishByLevel(17, [&none] { none = true; });
  EXPECT_TRUE(none);  // no fish at 17: at once
}

TEST_F(AquariumTest, AFirstFishHiddenBeyondTheShareStillPaysItsGroupsRewards) {
  lastLevel = 15;
  chapterFish = {1, 3, 4, 2};
  tank->OnUpdateRangeX({0, 20});
  // The places are index over count: fish 4 stands at 2/4 = 0.5, beyond 0.3 even with the 0.01 of
  // slack, while fish 1 and 3 at 0 and 0.25 are within it.
  tank->OnProportionChange(0.3f);  // fish 4 (index 2), the first of level 16, is beyond the share
  tank->UnlockFishByLevel(16, nullptr);
  EXPECT_FALSE(tank->Fishes()[2]->gameObject().ActiveSelf());
  // One second is past the moment of the throw, so the rewards must be out by now. The null
  // callback above is accepted.
  Frames(64);
  EXPECT_EQ(tank->thrown.size(), 2u);
  EXPECT_TRUE(log_.Contains("stays hidden: its unlock rewards are granted without the show"));
}

TEST_F(AquariumTest, FarOffScreenFishPauseOnTheSixtyFirstFrameAndResumeWhenBack) {
  lastLevel = 30;
  chapterFish = {1, 2};
  tank->OnUpdateRangeX({0, 20});
  Fish* fish = tank->Fishes()[0].Get();
  Fish* locked = tank->Fishes()[1].Get();
  locked->SetIsLock(true);
  // Taking off the tank's own x turns a world position into tank space: the fish end up one unit
  // beyond four half widths from the world's origin.
  const float far = 4 * tank->GetSpaceHalfWidth() + 1 - tank->transform().Position().x;
  fish->SetPosition({far, 0, 64});
  locked->SetPosition({far, 0, 64});
  for (int i = 0; i < 60; ++i) {
    fish->CheckOffScreen();
    locked->CheckOffScreen();
  }
  // Sixty checks are not yet enough; the next one pauses the tree. The locked fish is never
  // paused, however long it stays away.
  EXPECT_FALSE(fish->BehaviorEnabled());
  fish->CheckOffScreen();
  locked->CheckOffScreen();
  EXPECT_TRUE(fish->BehaviorEnabled());
  EXPECT_TRUE(fish->Tree()->IsPaused());
  EXPECT_FALSE(locked->BehaviorEnabled());
  fish->SetPosition({-tank->transform().Position().x, 0, 64});
  // Coming back needs no such wait: a single check resumes the tree and the count returns to 0.
  fish->CheckOffScreen();
  EXPECT_FALSE(fish->BehaviorEnabled());
  EXPECT_EQ(fish->behaviorEnabledCount, 0);
}

TEST_F(AquariumTest, DepthScalesTheFishBetweenItsEndValues) {
  chapterFish = {5};
  tank->OnUpdateRangeX({0, 20});
  Fish* fish = tank->Fishes()[0].Get();
  struct Case {
    float z, scale;
  };
  // The divisor runs from 1.5 at depth 63 to 2.5 at 67, so halfway at 65 it is 2. Depths outside,
  // such as 60 and 90, keep the nearer end value.
  for (const Case c : {Case{60, 1 / 1.5f}, Case{63, 1 / 1.5f}, Case{65, 1 / 2.f}, Case{67, 1 / 2.5f}, Case{90, 1 / 2.5f}}) {
    fish->SetPosition({0, 0, c.z});
    fish->ApplyDepthScale();
    EXPECT_FLOAT_EQ(fish->Scale, c.scale) << c.z;
  }
  fish->Env = Fish::EEnv::game;
  fish->ApplyDepthScale();
  // The depth is still 90 from the last case, so the scale is 0.5 / 2.5 = 0.2. On the map the
  // row's size is left out.
  EXPECT_FLOAT_EQ(fish->Scale, 0.5f / 2.5f);  // the row's FishSize on top
}

TEST_F(AquariumTest, AFishThatDoesNotLoadIsSkippedAndLogged) {
  // Fish 9 has a row but its asset does not load, and 77 has no row at all; both are skipped
  // without stopping the fish after them.
  chapterFish = {1, 9, 77, 2};
  tank->OnUpdateRangeX({0, 20});
  // Two fish remain, but the last keeps the fourth of four places: 30.8 * 4 / 5 - 5.4 = 19.24.
  EXPECT_EQ(tank->Fishes().size(), 2u);
  EXPECT_TRUE(log_.Contains("cannot load fish:Fish/no_such_fish"));
  EXPECT_TRUE(log_.Contains("no fish row 77"));
  // The others keep the places of a four-fish chapter.
  EXPECT_NEAR(tank->Fishes()[1]->BornPosition.x, (2 * 5.4f + 20) * 4 / 5 - 5.4f, 1e-4f);
}

}  // namespace
