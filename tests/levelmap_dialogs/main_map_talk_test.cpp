// The map screen's decoration talk (its filters, the cool-down, the close 3 s after the latest talk,
// the idle countdown) and the level-intro finger, on chapter 1's shipped map with the shipped game
// configuration (idle 20 s, cool-down 60 s, finger up to level 12), on a device clock moved with the frames.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/input.h"
#include "foundation/clock/clock_fakes.h"
#include "foundation/clock/time_utils.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/user_data.h"
#include "levelmap/dialogs/main_level_map_dialog.h"
#include "levelmap/dialogs/main_level_map_screen.h"
#include "levelmap/level_map_context.h"
#include "levelmap/map/level_map.h"
#include "levelmap/map/level_map_manager.h"
#include "levelmap/map/map_unlock_object.h"
#include "levelmap/map/v_idle_trigger.h"
#include "levelmap/port_fakes.h"
#include "support/engine_fixture.h"
#include "ui/common/message_dialog.h"
#include "ui/stack/ui_manager.h"

namespace {

using Talk = LevelMapEvents::ShowDecorationTalk;

class MapTalkTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    clock = std::make_shared<clock_fakes::FakeDeviceClock>();
    clock->utcNow = std::chrono::system_clock::time_point{std::chrono::seconds{1709280000}};  // 2024-03-01 08:00 UTC
    KivSDK::TimeUtils::SetDeviceClock(clock);
    ASSERT_TRUE(levelmap::StartMapScreen(1));
    manager = LevelMapManager::Instance();
    dialog = dynamic_cast<MainLevelMapDialog*>(VUIManager::Instance()->GetTop());
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 600 && !dialog->GetTouchEnabled(); ++i) Seconds(1.0 / 64);
    ASSERT_TRUE(dialog->GetTouchEnabled()) << "the map never finished loading";
    // Every reward taken, so that waiting rewards refuse nothing unless a test wants them.
    for (MapUnlockObject* deco : manager->Map()->GetUnlockObjects())
      if (deco->Info) Record().TakeDecoReward(deco->Info->decorationConfig->Id);
    listener = VEventManager::Instance()->Listen<Talk>([this](Talk& e) { requests.push_back(e.state); });
  }
  void TearDown() override { listener.reset(); }
  // Frames of 1/64 s with the device clock moving along.
  void Seconds(double s) {
    const int frames = static_cast<int>(s * 64 + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock->utcNow += std::chrono::microseconds(15625);
      Frames(1);
    }
  }
  UserData& Record() { return *LevelMapContext::Instance()->record; }
  MapUnlockObject* Talker() {
    for (MapUnlockObject* deco : manager->Map()->GetUnlockObjects())
      if (deco->Info && deco->Info->IsUnlock() && deco->Info->CanTalk()) return deco;
    return nullptr;
  }
  void Ask(MapUnlockObject* talker, bool automatic, TalkState state = TalkState::talk_other) {
    VEventManager::Instance()->Send(Talk::Create(talker, automatic, state));
  }
  bool BubbleShown() const { return dialog->View()->talkRoot->gameObject().ActiveSelf(); }
  float IdleLeft() const { return dialog->IdleTrigger()->LeftTime(); }
  engine::GameObject* Finger() const { return dialog->View()->levelIntroFinger.Get(); }

  std::shared_ptr<clock_fakes::FakeDeviceClock> clock;
  LevelMapManager* manager = nullptr;
  MainLevelMapDialog* dialog = nullptr;
  std::shared_ptr<VEventListener> listener;
  std::vector<TalkState> requests;
};

TEST_F(MapTalkTest, AutomaticRequestsAreRefusedWhileSomethingElseGoesOn) {
  MapUnlockObject* talker = Talker();
  ASSERT_NE(talker, nullptr);
  ASSERT_FLOAT_EQ(dialog->IdleTrigger()->Duration, 20);
  FakeAquarium* aquarium = Plugged<FakeAquarium>();
  struct Case {
    const char* what;
    std::function<void()> arrange, undo;
    bool resets;
  };
  VGameDialogBase* cover = nullptr;
  const std::vector<Case> cases = {
      {"touch off", [&] { dialog->SetTouchEnabled(false); }, [&] { dialog->SetTouchEnabled(true); }, false},
      {"taking a reward", [&] { talker->IsTakingReward = true; }, [&] { talker->IsTakingReward = false; }, false},
      {"a reward waits",
       [&] { Record().Members().decorationRewrad[talker->Info->decorationConfig->Id] = false; },
       [&] { Record().TakeDecoReward(talker->Info->decorationConfig->Id); }, true},
      {"fish feeding", [aquarium] { aquarium->feeding = true; }, [aquarium] { aquarium->feeding = false; }, true},
      {"another dialog on top", [&] { cover = VCommonMessageDialog::CreateWithOneBtn(false, nullptr, false); },
       [&] { VUIManager::Instance()->PopDialog(cover); Seconds(1); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    Seconds(2);
    const float before = IdleLeft();
    ASSERT_LT(before, 19.5f);
    Ask(talker, true);
    EXPECT_FALSE(BubbleShown());
    EXPECT_FLOAT_EQ(IdleLeft(), c.resets ? 20.f : before);
    c.undo();
  }
  Ask(nullptr, true);
  EXPECT_TRUE(log_.Contains("[MainLevelMapDialog-decoration]cant find the talker"));
  Ask(talker, true);
  ASSERT_TRUE(BubbleShown());
  EXPECT_EQ(dialog->CurrentTalker(), talker);
  EXPECT_FALSE(dialog->View()->talkContent->GetText().empty());
  EXPECT_NE(dialog->View()->leftArrow->ActiveSelf(), dialog->View()->rightArrow->ActiveSelf());
  EXPECT_EQ(dialog->View()->rightArrow->ActiveSelf(), dialog->IsShowLeft());
}

TEST_F(MapTalkTest, TheCoolDownRefusesAutomaticTalksAndATapRestartsIt) {
  MapUnlockObject* talker = Talker();
  ASSERT_NE(talker, nullptr);
  Ask(talker, true);
  ASSERT_TRUE(BubbleShown());
  Seconds(10);
  EXPECT_FALSE(BubbleShown());
  Ask(talker, true);  // 10 s after: refused, the countdown reset
  EXPECT_FALSE(BubbleShown());
  EXPECT_FLOAT_EQ(IdleLeft(), 20);
  Ask(talker, false, TalkState::talk_reward_cd);  // a tap always talks, and the cool-down starts again
  EXPECT_TRUE(BubbleShown());
  Seconds(55);  // 65 s after the first talk, 55 after the tap
  Ask(talker, true);
  EXPECT_FALSE(BubbleShown());
  Seconds(6);
  Ask(talker, true);
  EXPECT_TRUE(BubbleShown());
}

TEST_F(MapTalkTest, TheBubbleClosesThreeSecondsAfterTheLatestTalk) {
  MapUnlockObject* talker = Talker();
  ASSERT_NE(talker, nullptr);
  Ask(talker, false, TalkState::talk_reward_cd);
  Seconds(2);
  Ask(talker, false, TalkState::talk_reward_cd);
  Seconds(1.5);  // the first talk's close comes and does nothing
  EXPECT_TRUE(BubbleShown());
  EXPECT_EQ(dialog->CurrentTalker(), talker);
  Seconds(1.75);  // 3 s after the second talk, and its 0.2 s clip
  EXPECT_FALSE(BubbleShown());
  EXPECT_EQ(dialog->CurrentTalker(), nullptr);
  EXPECT_GT(IdleLeft(), 19.f) << "a close resets the countdown";
}

TEST_F(MapTalkTest, TheIdleCountdownAsksForATalkEveryTwentySeconds) {
  Record().Members().level = 10;  // below the daily challenge's unlock level (16)
  Seconds(19.9);
  EXPECT_TRUE(requests.empty());
  Seconds(0.2);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], TalkState::talk_other);
  if (!manager->FindTalkDecosInScreen()) {
    // Nobody to talk: logged, nothing reset, and it asks again by itself.
    EXPECT_TRUE(log_.Contains("[MainLevelMapDialog-decoration]cant find the talker"));
    Seconds(20);
    EXPECT_EQ(requests.size(), 2u);
  } else {
    EXPECT_TRUE(BubbleShown());
  }
  // A dialog popping restarts the countdown.
  Seconds(5);
  VGameDialogBase* cover = VCommonMessageDialog::CreateWithOneBtn(false, nullptr, false);
  ASSERT_NE(cover, nullptr);
  VUIManager::Instance()->PopDialog(cover);
  EXPECT_FLOAT_EQ(IdleLeft(), 20);
}

// The scratch record stands at level 19, past the finger's levels: each test restarts the guide at
// the level it wants.
class FingerTest : public MapTalkTest {
 protected:
  void Restart(int level) {
    Record().Members().level = level;
    dialog->DialogInitFinish();
  }
};

TEST_F(FingerTest, NoFingerAboveTheGuideLevel) {
  Restart(13);
  Seconds(5);
  EXPECT_FALSE(Finger()->ActiveSelf());
}

TEST_F(FingerTest, ShownOnTheLevelPointAfterTwoQuietSecondsAndHiddenByATouch) {
  const int level = 10;
  manager->FocusLevel(level, true, nullptr);
  Restart(level);
  Seconds(1.9);
  EXPECT_FALSE(Finger()->ActiveSelf());
  Seconds(0.25);
  ASSERT_TRUE(Finger()->ActiveSelf());
  EXPECT_EQ(dialog->FingerTarget(), manager->GetLevelTransform(level));
  EXPECT_FLOAT_EQ(Finger()->transform().LocalEulerAngles().y, 0);
  engine::Input::Get().QueuePointerDown({5, 5});
  Frames(1);
  EXPECT_FALSE(Finger()->ActiveSelf());
  EXPECT_EQ(dialog->FingerTarget(), nullptr);
  engine::Input::Get().QueuePointerUp({5, 5});
  Frames(1);
}

TEST_F(FingerTest, MirroredOnTheRightFocusButtonWhenTheLevelIsOutOfViewToTheRight) {
  // Chapter 1's guided levels all fit in one screen from its start, so the map is held further left
  // than a drag would leave it: level 10 lies to the right, out of view.
  const int level = 10;
  manager->FocusLevel(1, true, nullptr);
  manager->ScrollView->SetEnabled(false);
  engine::Transform* map = manager->MapTrans();
  map->SetLocalPosition(map->LocalPosition() + engine::Vector3{12, 0, 0});
  Restart(level);
  Seconds(0.5);
  ASSERT_GT(manager->IsCurrentLevelInSceen(), 0);
  ASSERT_TRUE(dialog->View()->focusRightButton->gameObject().ActiveInHierarchy());
  ASSERT_FALSE(dialog->View()->focusLeftButton->gameObject().ActiveInHierarchy());
  Seconds(1.4);  // the button showed in the first frame: 1.9 s of it
  EXPECT_FALSE(Finger()->ActiveSelf());
  Seconds(0.2);
  ASSERT_TRUE(Finger()->ActiveSelf());
  ASSERT_NE(dialog->FingerTarget(), nullptr);
  EXPECT_EQ(dialog->FingerTarget()->gameObject().Name(), "mask");
  EXPECT_EQ(dialog->FingerTarget()->Parent()->gameObject().Name(), "focus_right_button");
  EXPECT_FLOAT_EQ(Finger()->transform().LocalEulerAngles().y, 180);
}

}  // namespace
