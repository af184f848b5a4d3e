// The login reply's remote configuration: the reply matrix, only the first reply of a run, the table
// set fetched once to fill the cache, and the next start's cleanup of a stale table version.
#include "gamedata/remote/remote_config_manager.h"

#include <httplib.h>

#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "foundation/clock/time_utils.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/assets/asset_loader.h"
#include "gamedata/tables/global_values.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

using engine::Json;

// Feeds login replies as JSON text to the remote configuration manager and checks the prompts,
// tracked events, opened pages, stored preferences and downloads that follow. The fakes hand
// everything they receive to lists in the fixture, and a loopback server stands in for the content
// server. Because one reply counts per run, a test that needs another reply to act calls Restart,
// then Hooks to plug the fakes into the new engine, then Apply. The client version is 10 and the
// built-in table version 129 throughout.
struct FakePrompts : IUpdatePrompts {
  std::vector<std::string>* shown;
  std::function<void(bool)>* answer;
  void ShowRecommendUpdate(const std::string& store, std::function<void(bool)> onAnswer) override {
    shown->push_back("recommend " + store);
    *answer = std::move(onAnswer);
  }
  // The forced prompt's callback takes no argument, so it is wrapped to fit the same answer slot
  // as the recommendation; the bool passed in is ignored.
  void ShowForceUpdate(const std::string& store, std::function<void()> onUpdate) override {
    shown->push_back("compel " + store);
    *answer = [onUpdate](bool) { onUpdate(); };
  }
};

// Writes each event as "name key=value ..." and each page opened into the test's lists, which outlive
// the engines of a test.
struct RecordingTracking : ITracking {
  explicit RecordingTracking(std::vector<std::string>& lines) : lines(lines) {}
  void LogEvent(const TrackingEvent& e, float, bool) override {
    std::string line = e.name;
    // Expects text parameters: std::get throws if one holds another type, which fails the test
    // instead of recording a wrong line.
    for (const auto& [k, v] : e.parameters) line += " " + k + "=" + std::get<std::string>(v);
    lines.push_back(line);
  }
  std::vector<std::string>& lines;
};
struct RecordingPlatform : IPlatform {
  explicit RecordingPlatform(std::vector<std::string>& opened) : opened(opened) {}
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string>& opened;
};

class RemoteConfigTest : public testing_support::EngineTest {
 protected:
  // The zipped table is built before the server because members are initialised in declaration
  // order, and the handler serves those bytes. Just the version 130 path is routed, so hits counts
  // downloads of that table alone.
  RemoteConfigTest()
      : table_(testing_support::ZipBytes({{"string", "TID_X\tx\tX\tX\n"}})), server_([this](httplib::Server& s) {
          s.Get("/assets/130/android/tables/table.bundle", [this](const httplib::Request&, httplib::Response& res) {
            ++server_.hits;
            res.set_content(table_, "application/octet-stream");
          });
        }) {
    Hooks();
  }
  // The engine goes first, while the server and the lists still exist. Members of this class are
  // destroyed before those of the base, so otherwise the plugged-in fakes would be left pointing
  // at dead lists.
  ~RemoteConfigTest() override { engine_.reset(); }

  // Has to run again after each Restart and before Apply, so that the new run meets the fakes, the
  // loopback address and a closed GM flag.
  void Hooks() {
    Eng().GetSettings().Set("content_server", server_.Url("/assets"));
    auto prompts = std::make_unique<FakePrompts>();
    prompts->shown = &shown_;
    prompts->answer = &answer_;
    VRemoteConfigManager::SetPrompts(std::move(prompts));
    Ports::All().Plug(std::make_unique<RecordingTracking>(tracked_));
    Ports::All().Plug(std::make_unique<RecordingPlatform>(opened_));
    VGlobalValues::Current().IsGMOpen = false;
    // A recommendation shown long ago: the throttle lets the next one through.
    Eng().GetPrefs().SetInt(VRemoteConfigManager::kRecommendUpdateTs, -2000000000);
  }

  void Apply(const std::string& reply) {
    const Json json = Json::parse(reply);
    VRemoteConfigManager::HandleRemoteConfigs(&json);
  }

  // Declared before the server, whose handler reads it; keep this order.
  std::string table_;
  testing_support::LoopbackHttp server_;
  std::vector<std::string> shown_, tracked_, opened_;
  // Holds the callback of the latest prompt, so a test can answer when it likes, and more than
  // once.
  std::function<void(bool)> answer_;
};

TEST_F(RemoteConfigTest, UpdatePromptsFollowTheReplyMatrix) {
  const std::string store = "https://play.google.com/store/apps/details?id=com.tolvane.quillmere";
  struct Case {
    std::string configVals;
    std::string shown;  // "" for none
    bool gmOpen;
  };
  // Version 11 is newer than the client's 10, while 10 is not. When both versions ask for an
  // update, the recommendation is the one shown. Values that are not decimal text, such as
  // "eleven", "0x20" or the bare number 11, count as absent. A store address is taken from the
  // reply when it starts with https; the http and intent ones fall back to the default page.
  const Case cases[] = {
      {R"({"suggest_version": "11", "min_version": "11"})", "recommend " + store, false},
      {R"({"suggest_version": "10"})", "", false},
      {R"({"min_version": "11"})", "compel " + store, false},
      {R"({"suggest_version": "eleven", "min_version": "0x20"})", "", false},
      {R"({"suggest_version": 11})", "", false},
      {R"({"firebaseName": "store"})", "", true},
      {R"({"min_version": "store"})", "", false},  // each key is read into its own value
      {R"({"suggest_version": "12", "googleplay_url": "https://store.example/app"})",
       "recommend https://store.example/app", false},
      {R"({"suggest_version": "12", "googleplay_url": "http://evil.example/app"})", "recommend " + store, false},
      {R"({"min_version": "12", "googleplay_url": "intent://x"})", "compel " + store, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configVals);
    // A fresh run per case, since a second reply in the same run would be ignored. Hooks also
    // closes the GM flag, so one case cannot pass it on to the next.
    Restart();
    Hooks();
    shown_.clear();
    Apply(R"({"config_vals": )" + c.configVals + "}");
    EXPECT_EQ(shown_, c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
    EXPECT_EQ(VGlobalValues::Current().IsGMOpen, c.gmOpen);
  }
}

TEST_F(RemoteConfigTest, AnswersAreTrackedAndOpenTheStore) {
  Apply(R"({"config_vals": {"suggest_version": "11", "googleplay_url": "https://store.example/a"}})");
  // Stops here if no prompt came, because calling an empty std::function throws.
  ASSERT_TRUE(answer_);
  EXPECT_EQ(tracked_, std::vector<std::string>{"update_pop type=recommend"});
  // The same callback is answered twice, first no and then yes. Both answers are tracked, but the
  // store page opens once, for the yes.
  answer_(false);
  answer_(true);
  EXPECT_EQ(opened_, std::vector<std::string>{"https://store.example/a"});
  EXPECT_EQ(tracked_.back(), "update_result type=recommend result=update");
  EXPECT_EQ(tracked_[1], "update_result type=recommend result=no");
  // The very old time that Hooks wrote has been replaced by the current server time.
  EXPECT_EQ(Eng().GetPrefs().GetInt(VRemoteConfigManager::kRecommendUpdateTs, 0),
            static_cast<int>(KivSDK::TimeUtils::ServerTimestamp()));

  // Within RECOMMEND_UPDATE_GUIDE of the last one shown, a recommendation is skipped.
  const int shownAt = Eng().GetPrefs().GetInt(VRemoteConfigManager::kRecommendUpdateTs, 0);
  Restart();
  Hooks();
  VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0));  // tables belong to the run
  // A guide of zero would let the next recommendation through, and the check below would then
  // prove nothing.
  ASSERT_GT(VTableUtil::GameConfig()->RecommendUpdateGuide, 0);
  // Put back after Hooks, which has just overwritten it with the very old time.
  Eng().GetPrefs().SetInt(VRemoteConfigManager::kRecommendUpdateTs, shownAt);
  shown_.clear();
  Apply(R"({"config_vals": {"suggest_version": "11"}})");
  EXPECT_TRUE(shown_.empty());

  Restart();
  Hooks();
  // The list outlives the engine and still holds the events of the recommendation.
  tracked_.clear();
  Apply(R"({"config_vals": {"min_version": "11"}})");
  answer_(true);
  answer_(true);
  EXPECT_EQ(tracked_, (std::vector<std::string>{"update_pop type=compel", "update_result type=compel result=update",
                                                "update_result type=compel result=update"}));
}

TEST_F(RemoteConfigTest, OnlyADecimalNewerTableVersionIsStoredAndFetchedOnce) {
  struct Case {
    std::string gameConfig;
    std::string log;
    int stored;  // "table_ver" afterwards, 0 when absent
  };
  // A table is accepted when min_client_ver is present and not above 10, and curr_asset_ver is
  // plain decimal and above 129. So 129 itself is refused, and "-130" and "130/../../x" are
  // refused whole, which keeps such text out of the download path. The accepted case stands last
  // because the checks after the loop use the state it leaves.
  const Case cases[] = {
      {R"({"min_client_ver": "11", "curr_asset_ver": "130"})",
       "remote config you are too old to accept new table 10 11", 0},
      {R"({"curr_asset_ver": "130"})", "remote config you are too old to accept new table 10 ", 0},
      {R"({"min_client_ver": "10", "curr_asset_ver": "129"})",
       "remote config table version wrong server:129 internal: 129", 0},
      {R"({"min_client_ver": "10"})", "remote config table version wrong server: internal: 129", 0},
      {R"({"min_client_ver": "10", "curr_asset_ver": "-130"})", "remote config table version wrong server:-130", 0},
      {R"({"min_client_ver": "10", "curr_asset_ver": "130/../../x"})", "remote config table version wrong server:130/",
       0},
      {R"({"min_client_ver": "10", "curr_asset_ver": "130"})",
       "remote config: table url to " + server_.Url("/assets/130/android/tables/table.bundle"), 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameConfig);
    Restart();
    Hooks();
    Apply(R"({"game_config": )" + c.gameConfig + "}");
    EXPECT_TRUE(log_.Contains(c.log));
    EXPECT_EQ(Eng().GetPrefs().GetInt(VRemoteConfigManager::kTableVer, 0), c.stored);
  }
  EXPECT_EQ(VRemoteConfigManager::GetTableURL(), server_.Url("/assets/130/android/tables/table.bundle"));
  // The hash is the version repeated in four words; 130 is 82 in hexadecimal, which gives the
  // digits in the log line below.
  EXPECT_EQ(VRemoteConfigManager::GetTableHash(), engine::Hash128::FromWords(130, 130, 130, 130));
  // The download finishes over later frames, so the engine is pumped until the log tells of it.
  ASSERT_TRUE(
      testing_support::PumpUntil(Eng(), [&] { return log_.Contains("remote config: download table url from"); }));
  EXPECT_TRUE(log_.Contains("00000082000000820000008200000082 130 True"));
  EXPECT_EQ(server_.hits.load(), 1);
  EXPECT_TRUE(KivSDK::Asset::Loader::Instance()->LoadedAssets().empty()) << "only the cache keeps it";

  // Written to disk so that the next run finds version 130 stored.
  Eng().GetPrefs().Save();
  Restart();
  Hooks();
  VRemoteConfigManager::Init();
  EXPECT_EQ(Eng().GetPrefs().GetInt(VRemoteConfigManager::kTableVer, 0), 130) << "a newer version stays";
  Apply(R"({"game_config": {"min_client_ver": "10", "curr_asset_ver": "130"}})");
  EXPECT_TRUE(log_.Contains("remote config: up to date, table url to"));
  // Gives a second download a few frames to start; the hit count shows that none did.
  Frames(3);
  EXPECT_EQ(server_.hits.load(), 1);
}

TEST_F(RemoteConfigTest, TheFirstReplyOfARunAloneCountsAndAStaleTableIsDroppedAtTheNextStart) {
  EXPECT_TRUE(VRemoteConfigManager::IsInAutoAudit());
  VRemoteConfigManager::HandleRemoteConfigs(nullptr);
  EXPECT_TRUE(VRemoteConfigManager::IsInAutoAudit()) << "no reply changes nothing";
  Apply(R"({"auto_audit_flag": true})");
  EXPECT_TRUE(VRemoteConfigManager::IsInAutoAudit());
  // If this reply counted, the flag would be cleared and version 99 would force an update, so both
  // are checked.
  Apply(R"({"auto_audit_flag": false, "config_vals": {"min_version": "99"}})");
  EXPECT_TRUE(VRemoteConfigManager::IsInAutoAudit()) << "a second reply changes nothing";
  EXPECT_TRUE(shown_.empty());

  Restart();
  Hooks();
  Apply(R"({"session_token": "x"})");
  EXPECT_FALSE(VRemoteConfigManager::IsInAutoAudit()) << "a reply without the flag clears it";

  // A stored version survives when it is above 129. The equal 129, the older 5 and 0 are all
  // dropped, together with the address stored beside them.
  for (int stored : {129, 5, 0}) {
    // Stored anew on each pass, because Init removes both keys.
    Eng().GetPrefs().SetInt(VRemoteConfigManager::kTableVer, stored);
    Eng().GetPrefs().SetString(VRemoteConfigManager::kTableUrl, "https://x/129/android/tables/table.bundle");
    VRemoteConfigManager::Init();
    EXPECT_FALSE(Eng().GetPrefs().HasKey(VRemoteConfigManager::kTableVer));
    EXPECT_FALSE(Eng().GetPrefs().HasKey(VRemoteConfigManager::kTableUrl));
    EXPECT_TRUE(log_.Contains("remote config: clean version cache as saved version:" + std::to_string(stored) +
                              " is smaller than internal version:129"));
  }
}

}  // namespace
