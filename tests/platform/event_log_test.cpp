// The event-log endpoint against a collector on 127.0.0.1: the body's texts and key order, "type" in
// place of the event name, local digits with "Z", a frame of 30 events, and an address that is refused.
#include <httplib.h>

#include <regex>
#include <set>

#include "engine/io/settings.h"
#include "platform/tracking/tracking_provider_loggly.h"
#include "platform/tracking_fixture.h"
#include "support/loopback.h"
#include "support/time_zone.h"

namespace tracking_test {
namespace {

// Runs an HTTP server on the loopback address, points the analytics setting at it and checks the
// JSON bodies that arrive. The server's handler appends each raw body to a list that the test also
// reads, so both sides take the mutex. A delivery test starts the provider, logs through the
// facade and then pumps the engine until enough bodies are in. The refusal test drives a provider
// directly and expects the list to stay empty.
class EventLogTest : public TrackingTest {
 protected:
  EventLogTest()
      : collector([this](httplib::Server& server) {
          server.Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard guard(mutex);
            bodies.push_back(request.body);
            response.set_content("ok", "text/plain");
          });
        }) {}
  // The address is stored before the provider is registered, so that it is there when the provider
  // starts.
  void Start(const std::string& address) {
    Eng().GetSettings().Set("analytics_server", address);
    facade.RegisterProvider<VTrackingProviderLoggly>();
  }
  // The predicate locks only for the moment of each check, which lets the handler append between
  // checks. All bodies so far are returned, so callers assert the exact count themselves.
  std::vector<engine::Json> WaitFor(size_t count) {
    testing_support::PumpUntil(Eng(), [&] {
      std::lock_guard guard(mutex);
      return bodies.size() >= count;
    });
    std::lock_guard guard(mutex);
    std::vector<engine::Json> out;
    for (const std::string& body : bodies) out.push_back(engine::Json::parse(body));
    return out;
  }

  testing_support::LoopbackHttp collector;
  std::mutex mutex;
  std::vector<std::string> bodies;
};

TEST_F(EventLogTest, BodiesAreTextsInOrderWithTypeFirst) {
  testing_support::TimeZone zone("Asia/Kolkata");
  Start(collector.Url("/events"));
  // This event brings its own "type" parameter, which meets the key that otherwise holds the event
  // name; the animation event below has none and keeps its name there.
  facade.LogEvent({.name = "update_result", .parameters = {{"type", std::string("recommend")}, {"result", std::string("ok")}}});
  facade.LogOpenAnimation(true);
  VTrackingManager::Param& p = facade.NewParam();
  // 1700000000 is 2023-11-14 22:13:20 UTC, 03:43:20 the next day in India.
  p.Add("at", DateTime::FromUnixSeconds(1700000000).ToLocalTime())
      .Add("ratio", 0.1)
      .Add("big", int64_t{9007199254740993})
      .Add("none", std::monostate{})
      .Add("bytes", std::string("caf\xC3"));
  facade.LogEvent("kinds", p);
  const std::vector<engine::Json> got = WaitFor(3);
  ASSERT_EQ(got.size(), 3u);

  std::vector<std::string> keys;
  for (const auto& [k, v] : got[0].items()) keys.push_back(k);
  const std::vector<std::string> expected = {"type", "result", "version", "gameVersion", "env", "platform", "clientId",
                                             "nation", "deviceOsVersion", "device", "deviceLanguage", "logId", "group",
                                             "tableVersion", "playType", "userId", "clientTime", "serverTime"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(got[0]["type"], "recommend") << "the parameter takes the event name's place";
  EXPECT_EQ(got[0]["version"], "10");
  EXPECT_TRUE(std::regex_match(got[0]["clientTime"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.000Z)")));
  EXPECT_EQ(got[1]["type"], "open_animation");
  EXPECT_EQ(got[1]["isSkip"], "True");
  EXPECT_EQ(got[2]["at"], "2023-11-15T03:43:20.000Z");
  EXPECT_EQ(got[2]["ratio"], "0.1");
  // The number is 2^53 + 1, which a double would round to 9007199254740992, so the exact digits
  // show that it never passed through one.
  EXPECT_EQ(got[2]["big"], "9007199254740993");
  EXPECT_EQ(got[2]["none"], "");
  // 0xC3 opens a two-byte sequence that is never finished; that one byte becomes the three bytes
  // of U+FFFD.
  EXPECT_EQ(got[2]["bytes"], "caf\xEF\xBF\xBD") << "text that is not UTF-8 goes with U+FFFD";
}

TEST_F(EventLogTest, ThirtyEventsOfOneFrameAllArrive) {
  Start(collector.Url("/events"));
  for (int i = 0; i < 30; ++i) facade.LogWordConnect("w" + std::to_string(i), 0, 0, 0);
  const std::vector<engine::Json> got = WaitFor(30);
  ASSERT_EQ(got.size(), 30u);
  std::set<std::string> words;
  for (const engine::Json& body : got) words.insert(body["word"].get<std::string>());
  // Thirty bodies holding thirty different words mean none was lost or sent twice; the order of
  // arrival is left open.
  EXPECT_EQ(words.size(), 30u);
}

TEST_F(EventLogTest, ARefusedOrAbsentAddressIsToldOnceAndEventsAreDropped) {
  for (const char* address : {"http://192.0.2.1/events", "ftp://127.0.0.1/x", ""}) {
    SCOPED_TRACE(address);
    log_.Clear();
    Eng().GetSettings().Set("analytics_server", address);
    VTrackingProviderLoggly provider;
    provider.Init();
    provider.LogEvent("a", 0, {});
    provider.LogEvent("b", 0, {});
    // Either message will do, but the sum must be 1 although two events were logged, so the second
    // event adds no further line.
    EXPECT_EQ(log_.Count("events are not sent") + log_.Count("the analytics endpoint is off"), 1);
  }
  // A few frames give anything queued by mistake the chance to go out before the list is checked.
  Frames(4);
  std::lock_guard guard(mutex);
  EXPECT_TRUE(bodies.empty());
}

}  // namespace
}  // namespace tracking_test
