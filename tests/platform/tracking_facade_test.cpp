// The tracking facade: the common fields behind the caller's keys, fresh events without user, times
// and level, the once-only level events and their flags, refused duplicate keys and the pooled sets.
#include <regex>

#include "engine/io/prefs.h"
#include "gamedata/record/record_rules.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "platform/tracking_fixture.h"

namespace tracking_test {
namespace {

// The common keys in the order in which the facade adds them. The tests compare whole key lists
// against this, so a new, dropped or moved common field has to be changed here as well.
const std::vector<std::string> kCommon = {"version",  "gameVersion", "env",          "platform",
                                          "clientId", "nation",      "deviceOsVersion", "device",
                                          "deviceLanguage", "logId", "group",        "tableVersion", "playType"};

// Reduces events to their names in sending order, so that a test can compare the whole sequence at
// once.
std::vector<std::string> Names(const std::vector<Sent>& sent) {
  std::vector<std::string> names;
  for (const Sent& s : sent) names.push_back(s.name);
  return names;
}

// The cases run in order on one facade and one set of preferences, so a flag set by one case is
// still there for those after it. Their level numbers differ where a case expects a first event.
TEST_F(TrackingTest, OnceOnlyLevelEventsKeepTheirFlags) {
  VTrackingManager& t = Recorded();
  struct Case {
    const char* what;
    std::function<void()> call;
    std::vector<std::string> names;
  };
  // In "end then continue", ending level 5 sends end_level and fresh_end_5, the first continue
  // sends continue_level, and the second is held back by its flag. For letters, the third letter
  // of level 2 goes once, while letter 4 and the call for level 3 send nothing. Levels above 100
  // send nothing.
  const Case cases[] = {
      {"level 101 sends nothing", [&] { t.LogFreshLevelStart(101); }, {}},
      {"level 100 once", [&] { t.LogFreshLevelStart(100); t.LogFreshLevelStart(100); }, {"start_level"}},
      {"level 20 has no fresh event", [&] { t.LogFreshLevelStart(20); }, {"start_level"}},
      {"level 40 has one", [&] { t.LogFreshLevelStart(40); }, {"start_level", "fresh_start_40"}},
      {"end then continue", [&] { t.LogFreshLevelEnd(5); t.LogFreshLevelContinue(5); t.LogFreshLevelContinue(5); },
       {"end_level", "fresh_end_5", "continue_level"}},
      {"continue above 100", [&] { t.LogFreshLevelContinue(101); }, {}},
      {"letters of level 2", [&] { t.LogFreshSpellLetter(3, 2); t.LogFreshSpellLetter(3, 2); t.LogFreshSpellLetter(4, 2);
                                   t.LogFreshSpellLetter(1, 3); },
       {"fresh_lv2_letter_3"}},
  };
  std::vector<Sent> all;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recording provider appends to this same vector, so it is emptied before the call; the
    // events are gathered in "all" for the checks after the loop.
    sent.clear();
    c.call();
    EXPECT_EQ(Names(sent), c.names);
    all.insert(all.end(), sent.begin(), sent.end());
  }
  // Puts the events of the whole run back, because Named searches this vector.
  sent = all;
  engine::Prefs& prefs = Eng().GetPrefs();
  // A level that is turned away leaves no flag behind. Sent ones are flagged per level: "bis" with
  // the number for a start, "bie" for an end, and "bi.fresh." with the event's own name for a
  // fresh event.
  EXPECT_FALSE(prefs.HasKey("bis101"));
  EXPECT_EQ(prefs.GetInt("bis100"), 1);
  EXPECT_EQ(prefs.GetInt("bie5"), 1);
  EXPECT_EQ(prefs.GetInt("bi.fresh.end_5"), 1);
  ASSERT_EQ(Named("continue_level").size(), 1u);
  // The level goes as "levelId", an integer; "level" stays the facade's own.
  EXPECT_EQ(*Named("continue_level")[0]->Get("levelId"), TrackingValue{int32_t{5}});
}

// Three calls lead to one event: the second app_launch is stopped by the flag of the first, and
// start_loading by the flag set by hand.
TEST_F(TrackingTest, FreshEventGoesOnceWithTheCommonFieldsButNoUserTimesOrLevel) {
  VTrackingManager& t = Recorded();
  t.LogFreshEvent("app_launch");
  t.LogFreshEvent("app_launch");
  // A flag an older build left under its own prefix counts as sent.
  Eng().GetPrefs().SetInt("tracking.fresh.start_loading", 1);
  t.LogFreshEvent("start_loading");
  ASSERT_EQ(Names(sent), std::vector<std::string>{"fresh_app_launch"});
  EXPECT_EQ(sent[0].Keys(), kCommon);
  EXPECT_EQ(*sent[0].Get("version"), TrackingValue{int32_t{10}});
  EXPECT_EQ(*sent[0].Get("env"), TrackingValue{std::string("production")});
  EXPECT_EQ(*sent[0].Get("tableVersion"), TrackingValue{std::string("resources")});
  EXPECT_EQ(*sent[0].Get("playType"), TrackingValue{std::string("lobby")});
  // The old flag is honoured where it is and not copied to the current prefix.
  EXPECT_FALSE(Eng().GetPrefs().HasKey("bi.fresh.start_loading"));
}

// Sends the same tap without a record and then with one. The user id starts out as the device id
// and becomes the account id, while clientId stays the device id in both events.
TEST_F(TrackingTest, UserIdIsTheRecordsOnceThereIsOneAndLevelComesWithTheRecord) {
  VTrackingManager& t = Recorded();
  t.LogSysTap("map_book");
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::string> keys = kCommon;
  // Builds the expected order: the caller's key in front, the common ones next, and the user and
  // the two times at the end.
  keys.insert(keys.begin(), "sysType");
  for (const char* k : {"userId", "clientTime", "serverTime"}) keys.push_back(k);
  EXPECT_EQ(sent[0].Keys(), keys) << "no record: no level";
  const TrackingValue device = *sent[0].Get("clientId");
  EXPECT_EQ(*sent[0].Get("userId"), device);
  EXPECT_TRUE(std::holds_alternative<DateTime>(*sent[0].Get("clientTime")));

  // The record environment points at these rules, so they are declared before the record and
  // outlive it.
  struct Rules : IRecordRules {
    int64_t NewPlayerGold() const override { return 100; }
    int MaxLevelID() const override { return 30; }
  } rules;
  RecordEnvironment env;
  env.rules = &rules;
  UserData record(env);
  record.Init();
  record.SetUserId("account-7");
  // The context is shared state holding a bare pointer to a local record. It is cleared straight
  // after the call, ahead of the ASSERT that could leave the test early and keep a dangling
  // pointer there.
  VUserDataLogic::Context().record = &record;
  t.LogSysTap("map_book");
  VUserDataLogic::Context().record = nullptr;
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(*sent[1].Get("userId"), TrackingValue{std::string("account-7")});
  EXPECT_EQ(*sent[1].Get("clientId"), device);
  ASSERT_NE(sent[1].Get("level"), nullptr);
  EXPECT_EQ(*sent[1].Get("level"), TrackingValue{int32_t{1}});
  // With the record gone the id falls back to the device's, so the account id is looked up on each
  // use and not remembered.
  EXPECT_EQ(t.UserIdForTracking(), std::get<std::string>(device));
}

TEST_F(TrackingTest, EveryEventHasItsOwnGuid) {
  VTrackingManager& t = Recorded();
  t.LogWatchVideo("video_hint");
  t.LogWatchVideo("video_hint");
  ASSERT_EQ(sent.size(), 2u);
  const std::string a = std::get<std::string>(*sent[0].Get("logId"));
  const std::string b = std::get<std::string>(*sent[1].Get("logId"));
  EXPECT_NE(a, b);
  // Pins the form: lower-case hex digits in groups of 8, 4, 4, 4 and 12, with hyphens and no
  // braces.
  EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << a;
}

// A set takes each key once: a caller's second key, and a reserved key the facade adds itself, are
// refused and logged; the rest of the event goes out unchanged.
TEST_F(TrackingTest, ASecondKeyIsRefusedAndLogged) {
  VTrackingManager& t = Recorded();
  // The set belongs to the facade's pool and is lent out until LogEvent takes it back, so it is
  // held by reference and not used after the event has been logged.
  VTrackingManager::Param& p = t.NewParam();
  p.Add("coin", int64_t{5}).Add("coin", int64_t{6}).Add("group", std::string("mine"));
  t.LogEvent("shop_open", p);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(*sent[0].Get("coin"), TrackingValue{int64_t{5}});
  EXPECT_TRUE(std::holds_alternative<std::string>(*sent[0].Get("group"))) << "the caller's came first";
  // Two from the caller (coin and group), the 13 common keys less the group already there, then
  // userId and the two times: 2 + 13 - 1 + 3 = 17.
  EXPECT_EQ(sent[0].Keys().size(), 2 + kCommon.size() - 1 + 3) << "one each";
  EXPECT_TRUE(log_.Contains("key \"coin\" is in the set already"));
  EXPECT_TRUE(log_.Contains("key \"group\" is in the set already"));
}

// Logging an event returns its set, so the next request gets the same object, emptied. Comparing
// addresses shows the reuse; the two sets that are out together must differ, or their events would
// mix their parameters.
TEST_F(TrackingTest, SetsAreReusedFromThePool) {
  VTrackingManager& t = Recorded();
  VTrackingManager::Param* first = &t.NewParam();
  first->Add("a", int32_t{1});
  t.LogEvent("one", *first);
  EXPECT_EQ(t.PoolSize(), 1u);
  VTrackingManager::Param* second = &t.NewParam();
  EXPECT_EQ(first, second);
  EXPECT_TRUE(second->data.empty());
  VTrackingManager::Param& third = t.NewParam();  // two out at once: the pool grows
  EXPECT_NE(&third, second);
  t.LogEvent("two", third);
  // Handed back in another order than taken. With both returned the pool holds two sets, the
  // largest number that was out at once.
  t.LogEvent("three", *second);
  EXPECT_EQ(t.PoolSize(), 2u);
  EXPECT_EQ(Names(sent), (std::vector<std::string>{"one", "two", "three"}));
}

}  // namespace
}  // namespace tracking_test
