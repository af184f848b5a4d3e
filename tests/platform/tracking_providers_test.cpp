// The four providers over fake analytics libraries: what each service receives of one event, the app
// events kept until the social SDK is ready (newest first, at most 500), the analytics SDK's start on
// another thread, and the attribution id poll.
#include "engine/io/settings.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/game_ports.h"
#include "platform/firebase_events.h"
#include "platform/tracking/tracking_provider_adjust.h"
#include "platform/tracking/tracking_provider_fb.h"
#include "platform/tracking/tracking_provider_firebase.h"
#include "platform/tracking_fixture.h"

namespace tracking_test {
namespace {

// Gives k0 to k(n-1) with their own index as value, so a test can tell which parameters were kept
// and in which order.
TrackingParams Numbered(int n) {
  TrackingParams p;
  for (int i = 0; i < n; ++i) p.emplace_back("k" + std::to_string(i), int32_t{i});
  return p;
}

// Registers the three service providers over the fakes. The tokens are stored in the settings
// beforehand, so the attribution provider finds them whenever it looks.
class ProvidersTest : public TrackingTest {
 protected:
  ProvidersTest() {
    engine::Settings& settings = Eng().GetSettings();
    settings.Set("adjust_token", "apptoken0001");
    settings.Set("adjust_event.Level10_Achieved", "tok10a");
    settings.Set("adjust_event.Level5_Achieved", "tok05a");
    adjust = &facade.RegisterProvider<MyTrackingProviderAdjust>();
    fb = &facade.RegisterProvider<KivSDK::VTrackingProviderFB>();
    firebase = &facade.RegisterProvider<KivSDK::VTrackingProviderFirebase>();
    firebase->SetUselessParams(VTrackingManager::firebaseAndFbIgnoreFields());
  }
  // Goes straight to the dispatcher and past the facade, so no common fields are added and the
  // parameter counts below are exactly those of the caller.
  void Dispatch(const std::string& name, const TrackingParams& p) { KivSDK::VTracking::Instance().LogEvent(name, 0, p); }

  MyTrackingProviderAdjust* adjust = nullptr;
  KivSDK::VTrackingProviderFB* fb = nullptr;
  KivSDK::VTrackingProviderFirebase* firebase = nullptr;
};

TEST_F(ProvidersTest, EachServiceGetsItsShareOfAnEvent) {
  // Both gates are opened first: the social SDK reports ready and the analytics check is answered.
  // Otherwise the events would be cached by one service and dropped by the other.
  appEvents->ready = true;
  SettleAnalytics();
  ASSERT_TRUE(firebase->IsInitialized());
  TrackingParams absent = {{"word", std::string("lime")}, {"gone", std::monostate{}}, {"device", std::string("pc")}};
  struct Case {
    const char* what;
    std::string name;
    TrackingParams params;
    std::vector<std::string> tokens;   // attribution
    size_t fbParams;                    // app events
    std::vector<std::string> firebaseKeys;
  };
  std::vector<std::string> thirty;
  for (int i = 0; i < 30; ++i) thirty.push_back("k" + std::to_string(i));
  // A finished level N looks up the token for level N + 1: levelId 9 gives Level10_Achieved and
  // tok10a, and the text "4" is read as a number and gives tok05a. Level 6 leads to 7, which has
  // no token. Of 30 parameters the app events take 25 and analytics takes all. For the absent
  // value, the app events keep word and device, analytics word and gone.
  const Case cases[] = {
      {"30 parameters", "big", Numbered(30), {}, 25, thirty},
      {"an absent value", "word_connect", absent, {}, 2, {"word", "gone"}},
      {"end of level 9", "end_level", {{"levelId", int32_t{9}}}, {"tok10a"}, 1, {"levelId"}},
      {"end of level 4 as text", "end_level", {{"levelId", std::string("4")}}, {"tok05a"}, 1, {"levelId"}},
      {"end of level 6: no token", "end_level", {{"levelId", int32_t{6}}}, {}, 1, {"levelId"}},
      {"end without a number", "end_level", {{"levelId", std::string("x")}}, {}, 1, {"levelId"}},
      {"booster_use is use_item", "booster_use", {}, {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fakes collect across calls, so they are emptied to let the counts below speak for one
    // event.
    attribution->tokens.clear();
    appEvents->params.clear();
    analytics->events.clear();
    Dispatch(c.name, c.params);
    EXPECT_EQ(attribution->tokens, c.tokens);
    ASSERT_EQ(appEvents->params.size(), 1u);
    EXPECT_EQ(appEvents->params[0].size(), c.fbParams);
    ASSERT_EQ(analytics->events.size(), 1u);
    // Analytics names carry the prefix "v_"; the attribution service gets a token in place of a
    // name, and no event where no token matches.
    EXPECT_EQ(analytics->events[0].first, "v_" + c.name);
    std::vector<std::string> keys;
    for (const auto& [k, v] : analytics->events[0].second) keys.push_back(k);
    EXPECT_EQ(keys, c.firebaseKeys);
  }
  // The absent value is empty text for the analytics SDK; the app events skip it.
  Dispatch("word_connect", absent);
  // Index 1 is "gone", since "word" comes before it and the order of the parameters is kept.
  EXPECT_EQ(analytics->events.back().second[1], (std::pair<std::string, std::string>{"gone", ""}));
  EXPECT_FALSE(appEvents->params.back().contains("gone"));
  EXPECT_TRUE(appEvents->params.back().contains("device")) << "only the analytics SDK leaves device fields out";
  EXPECT_TRUE(log_.Contains("\"levelId\" is not a number"));
  EXPECT_FALSE(log_.Contains("apptoken0001")) << "the app token is not logged";
}

// Three events sent before the SDK is ready are held back, then go out in reverse. Once the cache
// is empty a further event passes straight through.
TEST_F(ProvidersTest, AppEventsWaitForTheSdkAndGoNewestFirst) {
  for (const char* name : {"A", "B", "C"}) Dispatch(name, {});
  EXPECT_TRUE(appEvents->names.empty());
  // The flag is set before the notice, so the provider finds the SDK ready when it sends what it
  // has kept.
  appEvents->ready = true;
  KivSDK::VTrackingProviderFB::OnFacebookInited();
  EXPECT_EQ(appEvents->names, (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_TRUE(fb->Cached().empty());
  Dispatch("D", {});
  EXPECT_EQ(appEvents->names.back(), "D");
}

// Of 520 events the first 20, e0 to e19, are pushed out, which leaves e20 at the front: the cache
// itself runs from oldest to newest, and the order is turned round on sending. The warning appears
// once, not for each of the 20 dropped events.
TEST_F(ProvidersTest, TheAppEventsCacheKeepsTheNewest500) {
  for (int i = 0; i < 520; ++i) Dispatch("e" + std::to_string(i), {});
  ASSERT_EQ(fb->Cached().size(), 500u);
  EXPECT_EQ(fb->Cached().front().name, "e20");
  EXPECT_EQ(log_.Count("only the newest 500 events are kept"), 1);
}

// Unlike the app events, events sent before the check has been answered are not kept: of the three
// sent here, just the last arrives.
TEST_F(ProvidersTest, AnalyticsDropsEventsUntilItsCheckAnswersOnTheMainThread) {
  std::vector<bool> reports;
  auto listener = VEventManager::Instance()->Listen<KivSDK::FireBaseInitCompleteEvent>(
      [&](KivSDK::FireBaseInitCompleteEvent& e) { reports.push_back(e.InitSuccess); });
  Dispatch("early", {});
  // After the join the worker has given its answer, so an empty report list shows that the answer
  // was queued for the main thread and not acted on from the worker.
  if (analytics->worker.joinable()) analytics->worker.join();
  EXPECT_TRUE(reports.empty()) << "the answer waits for the main thread";
  // The provider still counts as not started here. Its state changes in the frames that follow,
  // together with the report.
  Dispatch("still_early", {});
  Frames(2);
  EXPECT_EQ(reports, std::vector<bool>{true});
  Dispatch("late", {});
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0].first, "v_late");
  EXPECT_TRUE(log_.Contains("Firebase Init complete in firebase tracking provider"));
}

class FailingAnalyticsTest : public TrackingTest {
 protected:
  // The base constructor has put the fake in place, and no provider exists yet, so the check
  // started in the test reads this status.
  FailingAnalyticsTest() { analytics->status = device::AnalyticsSdk::DependencyStatus::UnavailableOther; }
};

// A failed check is still an answer: it is reported once, with false, and the static state agrees
// for code that asks after the event has passed.
TEST_F(FailingAnalyticsTest, AFailedCheckIsLoggedAndReportedAndEventsStayDropped) {
  std::vector<bool> reports;
  auto listener = VEventManager::Instance()->Listen<KivSDK::FireBaseInitCompleteEvent>(
      [&](KivSDK::FireBaseInitCompleteEvent& e) { reports.push_back(e.InitSuccess); });
  auto& firebase = facade.RegisterProvider<KivSDK::VTrackingProviderFirebase>();
  SettleAnalytics();
  EXPECT_EQ(reports, std::vector<bool>{false});
  EXPECT_FALSE(KivSDK::FireBaseInitCompleteEvent::FireBaseInitSuccess());
  EXPECT_TRUE(log_.Contains("Could not resolve all Firebase dependencies: UnavailableOther"));
  // Called on the provider itself, so the empty list shows that the provider drops the event, not
  // the dispatcher.
  firebase.LogEvent("x", 0, {});
  EXPECT_TRUE(analytics->events.empty());
}

// The id stays absent, so the polling runs to its limit. The first nine reads each log a wait and
// the tenth logs the end: 9 + 1 = 10. Ids appear in the log with their first six characters, here
// "gps-ad".
TEST_F(ProvidersTest, TheAttributionIdIsPolledTenTimesASecondApartThenGivenUp) {
  EXPECT_EQ(adjust->GPS_ADID(), std::optional<std::string>("gps-advertising-id-123"));
  EXPECT_TRUE(log_.Contains("adjust gps_adid:gps-ad"));
  EXPECT_FALSE(log_.Contains("gps-advertising")) << "ids are cut for the log";
  std::vector<int> readsPerSecond;
  // Twelve seconds go past the tenth poll, so an eleventh read would show in the count.
  for (int second = 0; second < 12; ++second) {
    Eng().StepSeconds(1);
    readsPerSecond.push_back(attribution->reads);
  }
  EXPECT_EQ(attribution->reads, 10);
  // The bounds allow for a first read either at the start or a little later, yet still rule out
  // ten reads in a burst: at most one after the first second, at least nine after the tenth.
  EXPECT_LE(readsPerSecond[0], 1);
  EXPECT_GE(readsPerSecond[9], 9);
  EXPECT_EQ(log_.Count("Adjust id is nil now, wait a moment..."), 9);
  EXPECT_EQ(log_.Count("adjust Id is always nil after retry 10 times, give up here"), 1);
}

// Records the id the advert layer is handed.
struct RecordingAdverts : IAdverts {
  // Holds the test's vector by reference, so it must be unplugged before that vector goes out of
  // scope.
  explicit RecordingAdverts(std::vector<std::string>& ids) : ids(ids) {}
  void SetAdjustId(std::string_view id) override { ids.emplace_back(id); }
  std::vector<std::string>& ids;
};

TEST_F(ProvidersTest, AnAttributionIdThatComesIsHandedToTheAdvertLayerOnce) {
  std::vector<std::string> ids;
  Ports::All().Plug(std::make_unique<RecordingAdverts>(ids));
  // The first polls find no id. It turns up between two polls, and the three seconds after that
  // leave room for several more, so a repeated hand-over would put a second entry in the list.
  Eng().StepSeconds(2.5);
  attribution->adid = "adid-abcdefgh";
  Eng().StepSeconds(3);
  EXPECT_EQ(ids, std::vector<std::string>{"adid-abcdefgh"});
  EXPECT_TRUE(log_.Contains("adjust adid: adid-a"));
  EXPECT_FALSE(log_.Contains("give up"));
  // Plugs in an empty port because the recording one refers to the local list, which ends with
  // this test, while the ports are reached through a shared object.
  Ports::All().Plug(std::unique_ptr<IAdverts>());
}

}  // namespace
}  // namespace tracking_test
