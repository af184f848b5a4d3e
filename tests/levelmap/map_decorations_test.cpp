// Decorations on a loaded map: unlocking after a cleared group, the automatic and tapped rewards (the
// first flies to the next group point, later ones burst and talk) with the tutorial's trigger, the
// take-all's drop, and objects without a clip player, which still answer whoever waits on them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "foundation/core/event_manager.h"
#include "foundation/core/component_extensions.h"
#include "foundation/core/routine_manager.h"
#include "gamedata/record/user_data_logic.h"
#include "levelmap/map/deco_reward_drop.h"
#include "levelmap/map/map_unlock_object.h"
#include "map_fixture.h"
#include "ui/audio/audio_manager.h"

namespace map_test {
namespace {

struct Talk {
  MapUnlockObject* talker;
  bool automatic;
  TalkState state;
  bool operator==(const Talk&) const = default;
};

class DecorationTest : public MapTest {
 public:
  void SetUp() override {
    MapTest::SetUp();
    listener = VEventManager::Instance()->Listen<LevelMapEvents::ShowDecorationTalk>(
        [this](LevelMapEvents::ShowDecorationTalk& e) { talks.push_back({e.talker, e.automatic, e.state}); });
  }
  void TearDown() override {
    listener.reset();
    engine_.reset();  // the record's logic goes before the record
    MapTest::TearDown();
  }
  // A player who has just reached level 10 (deco_1 unlocks there), on chapter 1's map with the
  // record's flights running.
  void StartAt10() {
    StartMap(10, {100009});
    ASSERT_TRUE(Load(1));
    VUserDataLogic::Context().record = record.get();
    VAudioManager::Instance()->Init();
    engine::GameObject::Create("VUserDataLogic")->AddComponent<VUserDataLogic>();
    tutorial = Plugged<FakeTutorial>();
  }
  size_t DecoRewardTriggers() const { return tutorial->Heard(IntroTrigger::TakeDecoReward).size(); }
  MapUnlockObject* Deco1() const { return manager->Map()->GetUnlockObject("deco_1"); }
  int64_t DecorItems() const { return record->GetItemCount(ItemType::DECOR); }
  std::vector<DecoRewardDrop*> Drops() const {
    return manager->gameObject().GetComponentsInChildren<DecoRewardDrop>();
  }

  std::shared_ptr<VEventListener> listener;
  std::vector<Talk> talks;
  FakeTutorial* tutorial = nullptr;  // owned by the ports
};

TEST_F(DecorationTest, UnlockThenFirstRewardFliesNextDayBurstsAndTalksSameDayOnlyTalks) {
  StartAt10();
  MapUnlockObject* deco = Deco1();
  std::optional<bool> unlocked;
  manager->CheckUnlock(10, [&unlocked](bool r) { unlocked = r; });
  ASSERT_TRUE(PumpUntil([&] { return unlocked.has_value(); }));
  ASSERT_TRUE(deco->IsUnlocked());
  ASSERT_TRUE(deco->Info->HaveReward()) << "the unlock refreshed the waiting flag";
  engine::GameObject& tag = deco->View()->rewardObject.Get()->gameObject();
  EXPECT_TRUE(tag.ActiveSelf());

  // The automatic reward run clicks it: the tag goes, then the first reward flies from the tag to
  // level 11's point.
  bool taken = false;
  manager->AutoTakeDecoUnlockReward(10, [&taken] { taken = true; });
  EXPECT_EQ(DecorItems(), 3);
  EXPECT_TRUE(deco->IsTakingReward);
  Frames(15);
  EXPECT_TRUE(Drops().empty());
  Frames(2);
  EXPECT_FALSE(tag.ActiveSelf());
  std::vector<DecoRewardDrop*> drops = Drops();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]->CountText(), "\u00d73");
  const engine::Vector3 start = drops[0]->transform().Position();
  EXPECT_NEAR(start.y, deco->transform().Position().y + 1, 0.1) << "from the tag";
  const float startX = start.x, targetX = Item(11)->transform().Position().x;
  Frames(16);
  ASSERT_EQ(Drops().size(), 1u);
  EXPECT_GT(Drops()[0]->transform().Position().x, startX + (targetX - startX) * 0.3f) << "on its way to level 11";
  EXPECT_TRUE(log_.Contains("target pos:"));
  // Flight 0.5 s, the finish of one object 0.1 s more, then the run's own 0.5 s.
  Frames(24);
  EXPECT_FALSE(deco->IsTakingReward);
  EXPECT_TRUE(Drops().empty());
  EXPECT_FALSE(taken);
  ASSERT_TRUE(PumpUntil([&taken] { return taken; }, 40));
  EXPECT_TRUE(talks.empty()) << "a flown reward says nothing";
  EXPECT_EQ(DecoRewardTriggers(), 1u) << "the first reward ever tells the tutorial";

  // A tap the same day: no reward, the cool-down line.
  bool tapped = false;
  deco->Click([&tapped] { tapped = true; }, "");
  EXPECT_TRUE(tapped);
  EXPECT_EQ(DecorItems(), 3);
  EXPECT_EQ(talks, (std::vector<Talk>{{deco, false, TalkState::talk_reward_cd}}));
  EXPECT_EQ(DecoRewardTriggers(), 2u) << "so does a tap with nothing to pay";

  // The next day, once the map has refreshed its decorations, the tag is back; the cycle reward bursts
  // where the tag stood, then the decoration talks.
  now += 86400;
  logic->TryToRefreshDecoRwardState();
  manager->RefreshDecorations();
  Frames(2);
  EXPECT_TRUE(tag.ActiveSelf());
  talks.clear();
  tapped = false;
  deco->Click([&tapped] { tapped = true; }, "");
  EXPECT_EQ(DecorItems(), 4);
  bool secondTold = false;  // a second tap while it pays: nothing more, but its caller is told
  deco->Click([&secondTold] { secondTold = true; }, "");
  EXPECT_TRUE(secondTold);
  EXPECT_EQ(DecorItems(), 4);
  Frames(17);
  ASSERT_EQ(Drops().size(), 1u);
  EXPECT_EQ(Drops()[0]->CountText(), "\u00d71");
  Frames(40);  // the burst clip lasts 0.6 s
  EXPECT_TRUE(tapped);
  EXPECT_FALSE(deco->IsTakingReward);
  EXPECT_EQ(talks, (std::vector<Talk>{{deco, false, TalkState::talk_get_reward}}));
  EXPECT_EQ(DecoRewardTriggers(), 2u) << "a cycle reward does not";
  Frames(1);
  EXPECT_TRUE(Drops().empty());
}

TEST_F(DecorationTest, ARewardRunForALevelWhoseDecorationIsMissingEndsAtOnce) {
  StartAt10();
  bool taken = false;
  manager->AutoTakeDecoUnlockReward(13, [&taken] { taken = true; });  // deco_2 still locked at 10
  Frames(33);
  EXPECT_TRUE(taken);
  EXPECT_TRUE(log_.Contains("cant find unlock:deco_2"));
  EXPECT_EQ(DecorItems(), 0);
}

TEST_F(DecorationTest, TakeAllFromTheButtonBurstsTheSumAboveIt) {
  StartAt10();
  manager->CheckUnlock(10, nullptr);
  Frames(60);
  auto& button = engine::GameObject::Create("button")->transform();
  button.SetPosition({1, 2, 0});
  VEventManager::Instance()->Send(LevelMapEvents::OneKeyTakeDecorationReward::Create(&button));
  EXPECT_EQ(DecorItems(), 3);
  std::vector<DecoRewardDrop*> drops = logic->gameObject().GetComponentsInChildren<DecoRewardDrop>();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]->CountText(), "\u00d73");
  EXPECT_FLOAT_EQ(drops[0]->transform().Position().y, 3);
  Frames(40);
  EXPECT_TRUE(logic->gameObject().GetComponentsInChildren<DecoRewardDrop>().empty());
  // Without a transform (leaving a chapter, the tutorial) nothing is shown.
  VEventManager::Instance()->Send(LevelMapEvents::OneKeyTakeDecorationReward::Create(nullptr));
  EXPECT_TRUE(logic->gameObject().GetComponentsInChildren<DecoRewardDrop>().empty());
}

TEST_F(DecorationTest, WithoutAClipPlayerUnlockAndTapStillCallBack) {
  StartAt10();
  engine::GameObject* bare = engine::GameObject::Create("bare");
  auto* view = bare->AddComponent<MapUnlockObjectView>();
  MapUnlockObject* deco = VComponentExtensions::Make<MapUnlockObject>(view);
  deco->Refresh(logic->GetDecorationByLevel(10)->front());
  int calls = 0;
  RoutineExtensions::Execute(deco->Unlock([&calls] { ++calls; }));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log_.Contains("[MapUnlockObject]Unlock animation component == null"));
  deco->Click([&calls] { ++calls; }, "auto");
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(log_.Contains("[MapUnlockObject]Click animation component == null"));
  EXPECT_EQ(DecorItems(), 0) << "nothing pays without the object's clips";
}

}  // namespace
}  // namespace map_test
