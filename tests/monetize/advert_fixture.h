// A run with the advert rules on a test engine: a player record (levels up to 300), a device clock set
// by hand, the test advert layer in manual delivery (answers only when the test pumps), the books and
// the rules created as the start-up creates them, and every advert event heard on the bus recorded.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "device/test_advert_layer.h"
#include "foundation/clock/time_utils.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/main_thread_runner.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/record/user_data.h"
#include "gamedata/video_mgr.h"
#include "monetize/ad_logic.h"
#include "monetize/adverts_service.h"
#include "monetize/kiv_ad_wrapper.h"
#include "monetize/video_book.h"
#include "gamedata/tables/table_manager.h"
#include "support/engine_fixture.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_manager.h"
#include "../foundation/clock/clock_fakes.h"

namespace advert_test {

class Rules : public IRecordRules {
 public:
  int64_t NewPlayerGold() const override { return 100; }
  int MaxLevelID() const override { return 300; }
};

class AdvertTest : public testing_support::EngineTest {
 protected:
  static constexpr int64_t kStart = 1709280000;  // 2024-03-01 08:00 UTC

  void SetUp() override {
    ASSERT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
    VMainThreadRunner::Init();
    Frames(1);
    ui::InitUiFramework();
    ASSERT_NE(VUIManager::LoadRoot(), nullptr);
    clock_ = std::make_shared<clock_fakes::FakeDeviceClock>();
    SetNow(kStart);
    KivSDK::TimeUtils::SetDeviceClock(clock_);
    RecordEnvironment env;
    env.rules = &rules_;
    env.groupId = [] { return 0; };
    env.deviceId = "device-A";
    record_ = std::make_unique<UserData>(env);
    record_->Init();
    record_->GMSetLevel(10);
    GameUtils::SetNetworkReachability([this] { return online_; });
  }
  void TearDown() override { GameUtils::SetNetworkReachability(nullptr); }

  // The layer, the bridge started, the books loaded and the rules created.
  void Start(bool withLayer = true) {
    if (withLayer) {
      layer_ = std::make_shared<device::TestAdvertLayer>(device::TestAdvertLayer::Delivery::Manual);
      KivAd::KivAdWrapper::UseLayer(layer_);
    } else {
      KivAd::KivAdWrapper::UseLayer(nullptr);
    }
    monetize::AdvertsService::PlugInto();
    Ports::Adverts().Init(false);
    monetize::VideoBook::Current().Init(record_.get());
    engine::GameObject* holder = engine::GameObject::Create("VAdLogic", nullptr);
    holder->SetActive(false);
    rules_logic_ = holder->AddComponent<VAdLogic>();
    rules_logic_->SetRecord(record_.get());
    holder->SetActive(true);
    VEventManager* bus = VEventManager::Instance();
    listeners_.push_back(bus->Listen<GameEvents::OnShowRvFailed>(
        [this](GameEvents::OnShowRvFailed& e) { heard_.push_back("failed " + VideoMgr::ClientSlot(e.Slot)); }));
    listeners_.push_back(bus->Listen<GameEvents::OnRewardedVideoAdClosed>([this](GameEvents::OnRewardedVideoAdClosed& e) {
      heard_.push_back("closed " + VideoMgr::ClientSlot(e.Slot) + (e.IsRewarded ? " rewarded " : " ") +
                       std::to_string(e.leftWatchCount));
    }));
    listeners_.push_back(bus->Listen<GameEvents::VideoRefresh>([this](GameEvents::VideoRefresh& e) {
      heard_.push_back("refresh " + e.VideoID + " " + std::to_string(e.RemainTimes));
    }));
  }
  // Delivers the layer's answers a frame later, as the worker or the card would.
  void Answer() {
    Frames(1);
    layer_->Pump();
    Frames(1);
  }
  void SetNow(int64_t seconds) { clock_->utcNow = std::chrono::system_clock::time_point{std::chrono::seconds{seconds}}; }
  void Advance(int64_t seconds) { clock_->utcNow += std::chrono::seconds{seconds}; }
  int64_t Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(clock_->utcNow.time_since_epoch()).count();
  }
  void Send(std::shared_ptr<VGameEvent> e) { VEventManager::Instance()->Send(e); }
  int Calls(const std::string& method) const {
    int n = 0;
    for (const auto& c : layer_->Calls()) n += c.method == method;
    return n;
  }

  Rules rules_;
  std::shared_ptr<clock_fakes::FakeDeviceClock> clock_;
  std::unique_ptr<UserData> record_;
  std::shared_ptr<device::TestAdvertLayer> layer_;
  VAdLogic* rules_logic_ = nullptr;
  bool online_ = true;
  std::vector<std::string> heard_;
  std::vector<std::shared_ptr<VEventListener>> listeners_;
};

}  // namespace advert_test
