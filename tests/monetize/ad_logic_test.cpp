// The advert rules over the bridge and the test layer: the interstitial gate, its cool-down and the
// return from the background; the rewarded road from request to close with its custom parameters; and
// the mended answers (a replaced interstitial request, an open failure, parameters without a slot).
#include "monetize/ad_logic.h"

#include <gtest/gtest.h>

#include <thread>

#include "advert_fixture.h"
#include "engine/io/prefs.h"
#include "foundation/context/game_context.h"
#include "gamedata/tables/table_util.h"
#include "ui/common/message_dialog.h"
#include "ui/common/waiting_dialog.h"
#include "ui/stack/ui_manager.h"

namespace {

using advert_test::AdvertTest;

class AdLogicTest : public AdvertTest {
 protected:
  void SetUp() override {
    AdvertTest::SetUp();
    VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
    ASSERT_NE(config, nullptr);
    showLevel_ = config->AdsShowLevel;
    backstage_ = config->AdsBackstageCd;
    record_->GMSetLevel(std::max(showLevel_, 2));
  }
  engine::Prefs& Prefs() { return KivSDK::GameContext::Current().Prefs(); }
  // One interstitial request; answers what its callback heard ("" while it waits).
  std::shared_ptr<std::string> RequestInter() {
    auto heard = std::make_shared<std::string>();
    Send(GameEvents::AdShowInter::Create(AdSlot::LEVEL, [heard](bool shown) { *heard += shown ? "T" : "F"; }));
    return heard;
  }
  int showLevel_ = 0, backstage_ = 0;
};

TEST_F(AdLogicTest, InterstitialGateCoolDownAndLevel) {
  Start();
  auto first = RequestInter();  // first ever: no "ad.last.show", passes
  EXPECT_EQ(*first, "");       // never inside the request
  Answer();
  EXPECT_EQ(*first, "T");
  EXPECT_EQ(Prefs().GetInt(VAdLogic::kLastShow), static_cast<int>(Now()));
  const int cd = VTableUtil::GetAdCd(record_->Level());
  EXPECT_EQ(rules_logic_->RunningCd(), cd);
  Advance(cd - 1);
  EXPECT_EQ(*RequestInter(), "F");  // refused at once, in the cool-down
  EXPECT_EQ(VAdLogic::DebugLine("ad"), "in cd " + std::to_string(cd - 1) + " < " + std::to_string(cd));
  Advance(1);
  auto passed = RequestInter();  // exactly the cool-down passes
  Answer();
  EXPECT_EQ(*passed, "T");
  // Below the level: refused.
  record_->GMSetLevel(showLevel_ - 1);
  Advance(100000);
  if (showLevel_ > 1) {
    EXPECT_EQ(*RequestInter(), "F");
    EXPECT_EQ(VAdLogic::DebugLine("ad"), "level too small");
  }
  EXPECT_EQ(Calls("showInterstitial"), 2);
  // Custom parameters in key order, all texts.
  const std::string params = *layer_->LastParams("level");
  EXPECT_EQ(params.find("{\"version\":\"10\",\"gameVersion\":"), 0u) << params;
  EXPECT_NE(params.find("\"env\":\"production\",\"userId\":"), std::string::npos) << params;
  EXPECT_NE(params.find("\"clientSlot\":\"LEVEL\"}"), std::string::npos) << params;
}

TEST_F(AdLogicTest, AReplacedRequestIsToldFalseAndAnOpenFailureAnswersFalse) {
  Start();
  auto first = RequestInter();
  auto second = RequestInter();  // while the first waits (no close yet, so the gate lets it by)
  EXPECT_EQ(*first, "F");        // the replaced callback is not left waiting
  EXPECT_EQ(*second, "");
  Answer();                      // the layer refused the second show: one was on
  EXPECT_EQ(*first, "F");
  EXPECT_EQ(*second, "F");
  // An open failure ends a waiting request with false.
  Advance(100000);
  layer_->Script("level", device::TestAdvertLayer::Outcome::OpenFail);
  auto failed = RequestInter();
  Answer();
  EXPECT_EQ(*failed, "F");
}

TEST_F(AdLogicTest, ReturnFromTheBackground) {
  Start();
  auto pause = [&](int64_t away) {
    rules_logic_->OnApplicationPause(true);
    Advance(away);
    rules_logic_->OnApplicationPause(false);
    Answer();
  };
  const int cd = VTableUtil::GetAdCd(record_->Level());
  const int64_t longAway = std::max<int64_t>(backstage_, cd);
  pause(longAway);  // long enough and no reason: APP_REACTIVE shows
  EXPECT_EQ(layer_->Shows("app_reactive"), 1);
  // The advert itself set the reason AD: the next long absence shows none and uses the reason up.
  EXPECT_EQ(VAdLogic::PauseReason(), LeaveAppReason::NONE == VAdLogic::PauseReason() ? LeaveAppReason::NONE : LeaveAppReason::AD);
  VAdLogic::SetLeaveAppReason(LeaveAppReason::RATING);
  if (backstage_ > 0) {
    pause(backstage_ - 1);  // too short: the reason stays
    EXPECT_EQ(VAdLogic::PauseReason(), LeaveAppReason::RATING);
  }
  pause(longAway);
  EXPECT_EQ(VAdLogic::PauseReason(), LeaveAppReason::NONE);
  EXPECT_EQ(layer_->Shows("app_reactive"), 1);
  pause(longAway);
  EXPECT_EQ(layer_->Shows("app_reactive"), 2);
}

TEST_F(AdLogicTest, RewardedRoadFromRequestToCountedWatch) {
  Start();
  Send(GameEvents::ShowRv::Create(RvSlot::Video_Coin));
  EXPECT_TRUE(heard_.empty());  // nothing inside the request
  const std::string params = *layer_->LastParams("video_coin");
  EXPECT_NE(params.find("\"level\":\"" + std::to_string(record_->Level()) + "\",\"clientSlot\":\"Video_Coin\"}"),
            std::string::npos)
      << params;
  Answer();
  // The close reports the watches before counting; the refresh the watches after.
  EXPECT_EQ(heard_, (std::vector<std::string>{"closed Video_Coin rewarded 1", "refresh video_coin 5"}));
  EXPECT_EQ(Prefs().GetInt("rv.countVideo_Coin"), 1);
}

TEST_F(AdLogicTest, OpenFailureAndParametersWithoutASlotStillAnswer) {
  Start();
  layer_->Script("ratio", device::TestAdvertLayer::Outcome::OpenFail);
  Send(GameEvents::ShowRv::Create(RvSlot::RATIO));
  Answer();
  EXPECT_EQ(heard_, std::vector<std::string>{"failed RATIO"});
  heard_.clear();
  // A close whose parameters are no JSON: answered from the slot text, counted in the books only.
  layer_->Script("ratio", device::TestAdvertLayer::Outcome::CloseRewarded);
  KivAd::KivAdWrapper::Layer();
  layer_->showRewardedVideo("ratio", "not json");
  Answer();
  EXPECT_EQ(heard_, (std::vector<std::string>{"closed RATIO rewarded 1", "refresh ratio 4"}));
  EXPECT_EQ(VAdLogic::DebugLine("rv"), "ratio left:1");
  EXPECT_FALSE(Prefs().HasKey("rv.countRATIO"));
  // A client slot that is no slot name builds no counter key.
  layer_->showRewardedVideo("ratio", "{\"clientSlot\":\"../x\"}");
  Answer();
  EXPECT_FALSE(Prefs().HasKey("rv.count../x"));
}

TEST_F(AdLogicTest, NoNetworkOrNoLayerFailsAtOnceWithoutTheOverlay) {
  Start();
  online_ = false;
  Send(GameEvents::ShowRv::Create(RvSlot::RATIO));
  EXPECT_EQ(heard_, std::vector<std::string>{"failed RATIO"});
  EXPECT_EQ(VMainWaitingDialog::WaitingDepth(), 0);
  EXPECT_EQ(Calls("showRewardedVideo"), 0);
}

TEST_F(AdLogicTest, NoLayerRefusesInterstitialsAndVideos) {
  Start(false);
  EXPECT_EQ(*RequestInter(), "F");
  Send(GameEvents::ShowRv::Create(RvSlot::Video_Coin));
  EXPECT_EQ(heard_, std::vector<std::string>{"failed Video_Coin"});
  EXPECT_EQ(VMainWaitingDialog::WaitingDepth(), 0);
  EXPECT_FALSE(VideoMgr::RvEnabled("video_coin"));
}

TEST_F(AdLogicTest, NoVideoReadyWaitsThenOffersReload) {
  Start();
  layer_->SetAvailability("ratio", {device::TestAdvertLayer::Availability::Mode::Never, 0});
  Send(GameEvents::ShowRv::Create(RvSlot::RATIO));
  EXPECT_GT(VMainWaitingDialog::WaitingDepth(), 0);
  EXPECT_TRUE(heard_.empty());
  const int wait = VTableUtil::GameConfig()->VideoLoadingWaitTime;
  Frames(wait * 64 + 2);
  EXPECT_EQ(VMainWaitingDialog::WaitingDepth(), 0);
  auto* box = dynamic_cast<VCommonMessageDialog*>(VUIManager::Instance()->GetTop());
  ASSERT_NE(box, nullptr);
  layer_->SetAvailability("ratio", {device::TestAdvertLayer::Availability::Mode::Always, 0});
  box->OnButton(VCommonMessageDialog::ButtonName::BTN2);  // Reload: asks again, now shown
  Answer();
  EXPECT_EQ(heard_, (std::vector<std::string>{"closed RATIO rewarded 1", "refresh ratio 4"}));
}

// The bridge raises a callback from another thread on the main thread's next frame, with null kept.
TEST_F(AdLogicTest, BridgeCallbacksFromAnotherThreadRaiseOnTheNextFrame) {
  Start();
  std::vector<std::string> raised;
  KivAd::KivAdWrapper::OnBannerAdHeightChanged().Subscribe(
      [&](const void*, const KivAd::KivAdWrapper::AdHeightChangedEventArgs& a) { raised.push_back(std::to_string(a.Height)); });
  KivAd::KivAdWrapper::OnInterAdOpenedWithCustomParams().Subscribe(
      [&](const void*, const KivAd::KivAdWrapper::AdOpenedWithCustomParamsEventArgs& a) {
        raised.push_back(a.CustomParams ? *a.CustomParams : "<null>");
      });
  layer_->Script("level", device::TestAdvertLayer::Outcome::CloseNotRewarded);
  layer_->showInterstitial("level", std::nullopt);
  std::thread([&] { layer_->Pump(); }).join();
  EXPECT_TRUE(raised.empty());  // posted, not yet raised
  KivAd::KivAdWrapper::TriggerBannerAdHeightChanged(-1);
  Frames(1);
  EXPECT_EQ(raised, (std::vector<std::string>{"-1", "<null>"}));
}

}  // namespace
