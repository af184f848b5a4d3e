// A section chest's reward dialog by taps, as the player meets it: taps during the open animation do
// nothing, the video button asks for the chest's video, a paid video triples the coins and collects by
// itself; a second chest collected by two quick taps pays and flies once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "daily/daily_dialogs.h"
#include "daily/reward/main_reward_dialog.h"
#include "foundation/core/event_manager.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/record/record_rules.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/video_mgr.h"
#include "levelmap/port_fakes.h"
#include "support/fake_ports.h"
#include "ui/ui_stack_fixture.h"

namespace ui_testing {
namespace {

// Drives the dialog against a real record and loaded tables, with only the adverts faked. The
// constructor publishes the record through the shared user data context and listens for coin
// flights, and OpenChest builds a dialog paying a chosen number of coins. The test then compares
// three traces: the flights posted, the landings reported and the record's balance.
class RewardScenario : public UiStackTest {
 protected:
  RewardScenario() {
    EXPECT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
    daily::InitDailyDialogs();
    RecordEnvironment environment;
    environment.rules = &rules;
    record = std::make_unique<UserData>(std::move(environment));
    record->Init();
    VUserDataLogic::Context().record = record.get();
    adverts = Plugged<FakeAdverts>();
    adverts->watchesLeft = 2;
    auto* bus = VEventManager::Instance();
    // No flight is drawn here, so the listener notes the count and runs the event's action at
    // once, letting whatever waits on the flight go on.
    listeners_.push_back(bus->Listen<GameEvents::IconFlyAnim>([this](GameEvents::IconFlyAnim& e) {
      flown.push_back(e.param.count);
      if (e.param.action) e.param.action();
    }));
  }
  ~RewardScenario() override {
    // The context holds a raw pointer, so it is cleared before the record is destroyed with the
    // members.
    VUserDataLogic::Context().record = nullptr;
  }
  MainRewardDialog* OpenChest(int coins) {
    auto* dialog = manager_->PushDialog<MainRewardDialog>(MainRewardDialog::kAssetName, "Main_Reward_appear_box02");
    if (!dialog) return nullptr;
    auto args = std::make_shared<GenericRewardArgs>();
    args->titleTID = "TID_CODE_REWARD_SECTION_TITLE";
    args->reason = "section";
    args->onFlyFinished = [this] { ++landed; };
    args->AppendReward(ItemType::COIN, coins);
    dialog->Initialize(args);
    return dialog;
  }

  // Declared before the record, which is given its address: members are destroyed in reverse
  // order, so the rules outlive it.
  TableRecordRules rules;
  std::unique_ptr<UserData> record;
  FakeAdverts* adverts = nullptr;  // owned by the ports
  std::vector<int> flown;
  int landed = 0;
};

TEST_F(RewardScenario, TripleByVideoThenACollectByTwoQuickTaps) {
  const int64_t start = record->GetCoin();
  MainRewardDialog* chest = OpenChest(100);
  ASSERT_NE(chest, nullptr);
  Frames(2);
  TapOn(chest->View()->btnVideo.Get());
  EXPECT_TRUE(adverts->pending.empty()) << "touch stays locked while the dialog opens";
  Seconds(1);

  TapOn(chest->View()->btnVideo.Get());
  ASSERT_EQ(adverts->pending, std::vector<RvSlot>{RvSlot::RATIO3});
  TapOn(chest->View()->CollectButton.Get());
  EXPECT_TRUE(flown.empty()) << "locked while the video shows";
  EXPECT_EQ(adverts->AnswerPending(), 1);
  Seconds(1.6);
  // The tripled 100 makes 300 in the record, but the single flight carries only 200.
  EXPECT_EQ(flown, std::vector<int>{200});
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(record->GetCoin(), start + 300);
  Seconds(1);
  EXPECT_EQ(manager_->DialogCount(), 0);

  MainRewardDialog* next = OpenChest(40);
  ASSERT_NE(next, nullptr);
  Seconds(1);
  TapOn(next->View()->CollectButton.Get());
  TapOn(next->View()->CollectButton.Get());
  Seconds(1);
  // Both traces run on from the first chest. A second payment would add another 40 to the flights
  // and bring the balance to start + 380 instead of 340.
  EXPECT_EQ(flown, (std::vector<int>{200, 40}));
  EXPECT_EQ(landed, 2);
  EXPECT_EQ(record->GetCoin(), start + 340);
  EXPECT_EQ(manager_->DialogCount(), 0);
}

}  // namespace
}  // namespace ui_testing
