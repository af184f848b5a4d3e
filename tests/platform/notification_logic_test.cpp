// The notification logic on a fake native layer and a fixed clock: when the system permission is asked
// for (first direct request, guarded requests under their level and cool-down tests, the guide dialog),
// how permission reports move the game switch, the answers to the pop-up scheduler, the offer dialog's
// buttons, and what a pause hands the native layer with the game switch on and off.
#include "platform/notification/notification_logic.h"

#include <chrono>

#include "device/fake_native.h"
#include "device/native_instances.h"
#include "device/platform_utils_desktop.h"
#include "engine/io/prefs.h"
#include "foundation/clock/clock_fakes.h"
#include "foundation/clock/time_utils.h"
#include "foundation/context/game_context.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/main_thread_runner.h"
#include "gamedata/record/record_rules.h"
#include "gamedata/record/user_data.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "gamedata/texts/game_settings.h"
#include "gamedata/texts/localization_manager.h"
#include "platform/notification/notification_dialogs.h"
#include "platform/sdk_manager.h"
#include "platform/sdk_manager_events.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_play_data.h"
#include "support/engine_fixture.h"
#include "support/time_zone.h"
#include "ui/dialogs/ui_components.h"
#include "ui/registry/popup_events.h"
#include "ui/stack/ui_manager.h"

namespace {

using device::FakeNativeLayer;
using SDKManagerEvents::CBType;

// The desktop's utilities over the fake native classes, counting the permission calls the desktop
// otherwise ignores.
class CountingUtils final : public VPlatformUtilsDesktop {
 public:
  using VPlatformUtilsDesktop::VPlatformUtilsDesktop;
  // Counting replaces the system prompt, so a test can measure a request as the difference between
  // two counts.
  void RequestNotificationAuthorization(const std::string&) override { ++requests; }
  void OpenNotificationSettings() override { ++settingsOpened; }
  int requests = 0;
  int settingsOpened = 0;
};

// One value for each way a test can provoke a permission request; Fire turns it into the matching
// event. ClearNoArgs is a level-clear request sent without its arguments, and OtherCondition
// stands for a pop-up moment the logic does not answer.
enum class Trigger { Function, IapBeginner, IapOther, ClearNewest, ClearReplay, ClearNoArgs, Map, OtherCondition, TryPop };

class NotificationLogicTest : public testing_support::EngineTest {
 protected:
  // The order matters. The fake natives go in before the counting utilities that wrap them, the
  // tables are loaded before the config is read from them, and the logic component comes last
  // because it asks for the permission as soon as it is created.
  NotificationLogicTest() {
    VMainThreadRunner::Init();
    device::ReplaceNatives(natives.Take());
    auto counting = std::make_unique<CountingUtils>(*device::Natives().utils);
    // The pointer is kept before ownership moves away, since the tests read the counters through
    // it.
    utils = counting.get();
    device::ReplacePlatformUtils(std::move(counting));
    // A fixed start makes stored request times exact and puts the pause test at 19:00, after the
    // 08:15 bonus and before the 20:15 reminder.
    clock->utcNow = std::chrono::system_clock::time_point{std::chrono::seconds{1714590000}};  // 2024-05-01 19:00 UTC
    KivSDK::TimeUtils::SetDeviceClock(clock);
    EXPECT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
    VTableUtil::OnTableLoaded();
    VLocalizationManager::Instance()->Init();
    config = VTableUtil::GameConfig();
    // The record keeps a pointer to the rules. They are declared before it in the fixture, so they
    // are destroyed after it.
    record = std::make_unique<UserData>(RecordEnvironment{.rules = &rules});
    record->Init();
    sdk = VSDKManager::Instance();
    logic = engine::GameObject::Create("VNotificationLogic")->AddComponent<VNotificationLogic>();
    logic->record = record.get();
  }

  engine::Prefs& Prefs() { return KivSDK::GameContext::Current().Prefs(); }
  // Sets the player's own switch and the system permission independently. The permission is
  // written straight into the SDK manager without a report event; a test that needs the report
  // sends it itself.
  void Set(bool gameSwitch, bool permission) {
    VGameSettings::Instance()->SetNotificationEnabled(gameSwitch);
    sdk->SysNotificationSwitch = permission;
  }
  bool GameSwitch() { return VGameSettings::Instance()->NotificationEnabled(); }
  void Send(const std::shared_ptr<VGameEvent>& e) { VEventManager::Instance()->Send(e); }
  // Moves only the fake clock, so a cool-down can pass without any waiting.
  void Advance(int64_t seconds) { clock->utcNow += std::chrono::seconds{seconds}; }

  // Sends the trigger; for pop-up requests, the answer left in the request (which starts as true, so
  // that "no answer" shows).
  std::optional<bool> Fire(Trigger trigger) {
    // Triggers whose event has no answer field return nullopt from their case. The others leave
    // the switch and share the pop-up request built below it.
    switch (trigger) {
      case Trigger::Function:
        Send(NotificationEvents::FunctionRequestNotificationAuthorization::Create("TID_CODE_NOTIFICATION_DESC_3",
                                                                                   true, true));
        return std::nullopt;
      case Trigger::IapBeginner:
        Send(GameEvents::IAPSuccessFinish::Create(VTableUtil::BeginnerPackEntry()->Id));
        return std::nullopt;
      case Trigger::IapOther:
        Send(GameEvents::IAPSuccessFinish::Create(1));
        return std::nullopt;
      case Trigger::TryPop: {
        std::vector<bool> answers;
        Send(NotificationEvents::TryPopRequestNotificationAuthorization::Create(
            [&answers](bool show) { answers.push_back(show); }));
        // The offer point must answer exactly once and with false, whether or not a permission
        // request was made; comparing the whole list catches a second call too.
        EXPECT_EQ(answers, std::vector<bool>{false});
        return std::nullopt;
      }
      default:
        break;
    }
    auto request = GameEvents::PopNotification::Create();
    request->pop = true;
    // The two special triggers choose their own condition; the three clear triggers all fall
    // through to GAME_CLEAR_DIALOG.
    request->condition = trigger == Trigger::Map              ? PopupCondition::MAP_DIALOG
                         : trigger == Trigger::OtherCondition ? PopupCondition::PREGAME_CLOSE
                                                              : PopupCondition::GAME_CLEAR_DIALOG;
    // ClearNoArgs is left out on purpose, so the logic meets a clear request whose arguments are
    // null.
    if (trigger == Trigger::ClearNewest || trigger == Trigger::ClearReplay) {
      auto args = std::make_shared<GameEvents::GameClearPopupArgs>();
      args->type = trigger == Trigger::ClearNewest ? GameType::NEWEST : GameType::REPLAY;
      // The level comes from the record, so a test has to set the record's level before it fires
      // the trigger.
      args->level = record->Level();
      request->args = args;
    }
    Send(request);
    // The handlers write their answer into the same object that was sent, and it is read back as
    // soon as the send returns.
    return request->pop;
  }

  FakeNativeLayer natives;
  CountingUtils* utils = nullptr;
  std::shared_ptr<clock_fakes::FakeDeviceClock> clock = std::make_shared<clock_fakes::FakeDeviceClock>();
  testing_support::TimeZone zone{"UTC"};
  VTableGameConfig::EntryPtr config;
  TableRecordRules rules;
  std::unique_ptr<UserData> record;
  VSDKManager* sdk = nullptr;
  VNotificationLogic* logic = nullptr;
};

// The fixture has already created the logic, so the count starts at 1; later tests compare with an
// earlier count or reset it.
TEST_F(NotificationLogicTest, TheLogicAsksOnceWhenCreated) { EXPECT_EQ(utils->requests, 1); }

TEST_F(NotificationLogicTest, GuardedRequestsFollowTheirTriggersLevelAndSwitches) {
  ASSERT_TRUE(config);
  const int requestLevel = config->NotificationRequestLevel;
  const int recommendLevel = config->NotificationRecommendLevel;
  // Some rows use one level below the request level, which has to remain a real level of at least
  // 1.
  ASSERT_GT(requestLevel, 1);
  // The rows pin down where each level test lies. The beginner pack and the offer point pass at
  // the request level itself, the map only above it, and a cleared new level only at exactly the
  // recommended level. No row with the permission on leads to a request. A clear or map moment is
  // answered false even when a request goes out, so only the unhandled moment keeps the true it
  // was sent with.
  const struct {
    const char* name;
    Trigger trigger;
    int level;
    bool gameSwitch, permission;
    bool requests;
    std::optional<bool> answer;  // what the pop-up request holds afterwards (sent as true)
  } cases[] = {
      {"function event ignores its own level flag", Trigger::Function, 1, false, false, true, std::nullopt},
      {"function event with the permission on", Trigger::Function, 1, false, true, false, std::nullopt},
      {"beginner pack at the request level", Trigger::IapBeginner, requestLevel, true, false, true, std::nullopt},
      {"beginner pack below the request level", Trigger::IapBeginner, requestLevel - 1, true, false, false,
       std::nullopt},
      {"another pack", Trigger::IapOther, requestLevel, false, false, false, std::nullopt},
      {"new level cleared at the recommended level", Trigger::ClearNewest, recommendLevel, false, false, true, false},
      {"new level cleared, both switches on", Trigger::ClearNewest, recommendLevel, true, true, false, false},
      {"new level cleared, only the game switch on", Trigger::ClearNewest, recommendLevel, true, false, true, false},
      {"new level cleared past the recommended level", Trigger::ClearNewest, recommendLevel + 1, false, false, false,
       false},
      {"replayed level at the recommended level", Trigger::ClearReplay, recommendLevel, false, false, false, false},
      {"level clear without its arguments", Trigger::ClearNoArgs, recommendLevel, false, false, false, false},
      {"map above the request level", Trigger::Map, requestLevel + 1, false, false, true, false},
      {"map at the request level", Trigger::Map, requestLevel, false, false, false, false},
      {"map, only the permission on", Trigger::Map, requestLevel + 1, false, true, false, false},
      {"another pop-up moment gets no answer", Trigger::OtherCondition, requestLevel + 1, false, false, false, true},
      {"offer point at the request level", Trigger::TryPop, requestLevel, false, false, true, std::nullopt},
      {"offer point below the request level", Trigger::TryPop, requestLevel - 1, false, false, false, std::nullopt},
      {"offer point, both switches on", Trigger::TryPop, requestLevel, true, true, false, std::nullopt},
  };
  for (const auto& c : cases) {
    // Forgetting the stored time keeps the rows independent; otherwise one row's request would put
    // the next under its cool-down.
    Prefs().DeleteKey(VNotificationLogic::kRequestTimeStamp);
    record->GMSetLevel(c.level);
    Set(c.gameSwitch, c.permission);
    // Counted anew for each row, because the counter runs on through the whole test.
    const int before = utils->requests;
    EXPECT_EQ(Fire(c.trigger), c.answer) << c.name;
    EXPECT_EQ(utils->requests - before, c.requests ? 1 : 0) << c.name;
  }
}

TEST_F(NotificationLogicTest, TheCoolDownHoldsASecondRequestAndALevelFailureKeepsTheStoredTime) {
  ASSERT_TRUE(config);
  const int cd = config->NotificationRequestCd;
  ASSERT_GT(cd, 1);
  // The first attempt fails on the level alone. It must leave no stored time, or the valid request
  // that follows would be held back by an attempt that never asked.
  record->GMSetLevel(config->NotificationRequestLevel - 1);
  Fire(Trigger::TryPop);
  EXPECT_TRUE(log_.Contains("OnFunctionReqeustAuthorization fail , NotificationRequestLevel"));
  EXPECT_FALSE(Prefs().HasKey(VNotificationLogic::kRequestTimeStamp));

  record->GMSetLevel(config->NotificationRequestLevel + 1);
  const int before = utils->requests;
  Fire(Trigger::Map);
  // The fake clock has not moved since the request, so this is exactly the time that was stored.
  const int64_t first = KivSDK::TimeUtils::LocalTimestamp();
  EXPECT_EQ(Prefs().GetInt64(VNotificationLogic::kRequestTimeStamp, 0), first);
  // One second short of the cool-down the request is refused. The stored time stays as it was, so
  // a refused attempt does not prolong the wait.
  Advance(cd - 1);
  Fire(Trigger::TryPop);
  EXPECT_EQ(log_.Count("OnFunctionReqeustAuthorization fail , cd"), 1);
  EXPECT_EQ(Prefs().GetInt64(VNotificationLogic::kRequestTimeStamp, 0), first);
  Fire(Trigger::Function);  // no cool-down test
  Advance(1);
  // Now exactly the full cool-down has passed since the first request, and that is enough. The
  // function request a second earlier cannot have restarted the wait, or this one would be
  // refused.
  Fire(Trigger::Map);
  // The three are the first map request, the function request and the second map request; the
  // refused offer point adds none.
  EXPECT_EQ(utils->requests - before, 3);
  EXPECT_EQ(Prefs().GetInt64(VNotificationLogic::kRequestTimeStamp, 0), first + cd);
}

TEST_F(NotificationLogicTest, DirectRequestsAskFirstThenShowTheGuideOnlyWhenAsked) {
  // The framework, the root and the dialog registration all have to be ready before the logic can
  // open a dialog.
  ui::InitUiFramework();
  VUIManager::LoadRoot();
  platform::InitNotificationDialogs();
  std::vector<std::string> overrides;
  auto listener = VEventManager::Instance()->Listen<GameEvents::PopupOverrideFinishDialog>(
      [&overrides](auto& e) { overrides.push_back(e.origin + ">" + e.overrideName); });
  // Gives null both when nothing is open and when another kind of dialog is on top.
  auto guideOnTop = [] { return dynamic_cast<MainNotificationGuideDialog*>(VUIManager::Instance()->GetTop()); };
  using Direct = NotificationEvents::TryToRequestNotificationAuthorization;

  // Permission on: the game switch follows it and nothing is asked.
  Set(false, true);
  // Drops the request made when the logic was created, so the counts below start from zero.
  utils->requests = 0;
  Send(Direct::Create(std::nullopt, true));
  EXPECT_TRUE(GameSwitch());
  EXPECT_EQ(utils->requests, 0);
  EXPECT_EQ(Prefs().GetInt(VNotificationLogic::kRequestCount, 0), 0);

  // The first one asks directly, with no guide even though the sender wanted one.
  Set(false, false);
  Send(Direct::Create(PopupCondition::MAP_DIALOG, true));
  EXPECT_EQ(utils->requests, 1);
  EXPECT_EQ(Prefs().GetInt(VNotificationLogic::kRequestCount, 0), 1);
  EXPECT_EQ(guideOnTop(), nullptr);

  // The direct request has been used up, so from here on only the guide can appear; a sender that
  // does not want it gets nothing at all.
  Send(Direct::Create(std::nullopt, false));
  EXPECT_EQ(guideOnTop(), nullptr);
  EXPECT_TRUE(overrides.empty());

  // Without a pop-up condition the guide opens but no override is announced, as no scheduled
  // dialog is being replaced.
  Send(Direct::Create(std::nullopt, true));
  MainNotificationGuideDialog* guide = guideOnTop();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(overrides.empty());
  guide->OnConfirm();
  EXPECT_EQ(utils->settingsOpened, 1);
  // The closed dialog needs some frames to leave the stack; without them the next check would
  // still find it on top.
  Frames(64);
  EXPECT_EQ(guideOnTop(), nullptr);

  // With a condition given, the guide takes the place of the offer dialog, and the event names
  // both so that the exchange can be followed.
  Send(Direct::Create(PopupCondition::GAME_CLEAR_DIALOG, true));
  EXPECT_NE(guideOnTop(), nullptr);
  EXPECT_EQ(overrides, std::vector<std::string>{"Main_Notification_Dialog>Main_Notification_Guide_Dialog"});
  EXPECT_EQ(utils->requests, 1);
  // The listener writes to a local vector, so it has to go before the vector does.
  VEventManager::Instance()->RemoveListener(listener);
}

TEST_F(NotificationLogicTest, PermissionReportsMoveTheGameSwitchOnlyOnAChange) {
  // The steps form one sequence: each starts from the state and switch the one before it left, so
  // they cannot be reordered or run singly. A settings report moves the switch only when it
  // differs from the stored state, as in the step from 0 back to 1. The answer to a permission
  // request sets the switch directly and leaves the stored state at 1, even when the answer is no.
  const struct {
    CBType kind;
    bool permission;
    int state;        // "NOTIFICATION_STATE" afterwards
    bool gameSwitch;  // afterwards
  } steps[] = {
      {CBType::KivSDK_GetNotificationSettings, true, 1, false},   // fresh install: stored, switch untouched
      {CBType::KivSDK_GetNotificationSettings, true, 1, false},   // same value: nothing
      {CBType::KivSDK_GetNotificationSettings, false, 0, false},  // a change: the switch follows
      {CBType::KivSDK_GetNotificationSettings, true, 1, true},
      {CBType::KivSDK_RequestIosNotificationAuthorization, false, 1, false},
      {CBType::KivSDK_RequestIosNotificationAuthorization, true, 1, true},
      {CBType::KivSDK_NativeShareDone, false, 1, true},  // other kinds are ignored
  };
  Set(false, false);
  // The default of -1 shows that nothing is stored yet, which is what makes the first report a
  // fresh install.
  EXPECT_EQ(Prefs().GetInt(VNotificationLogic::kState, -1), -1);
  int i = 0;
  for (const auto& s : steps) {
    // The event carries only its kind and an empty text, so the logic has to find the new
    // permission in the SDK manager before the event is sent.
    sdk->SysNotificationSwitch = s.permission;
    Send(SDKManagerEvents::SDKManagerCB::Create(s.kind, ""));
    EXPECT_EQ(Prefs().GetInt(VNotificationLogic::kState, -1), s.state) << "step " << i;
    EXPECT_EQ(GameSwitch(), s.gameSwitch) << "step " << i;
    ++i;
  }
  EXPECT_TRUE(log_.Contains("[VNotificationLogic]KivSDK_RequestIosNotificationAuthorization:True"));
}

TEST_F(NotificationLogicTest, TheOfferDialogsCloseTurnsTheSwitchOffWithoutPermissionAndSureAsksAgain) {
  ui::InitUiFramework();
  VUIManager::LoadRoot();
  platform::InitNotificationDialogs();
  std::vector<std::string> sent;
  auto listener = VEventManager::Instance()->Listen<NotificationEvents::TryToRequestNotificationAuthorization>(
      [&sent](auto& e) {
        // Writes each request as its condition and, if wanted, the word guide, so a single string
        // comparison covers both fields.
        sent.push_back(std::string(e.Event ? PopupConditionName(*e.Event) : "none") +
                       (e.PopGuideDialog ? " guide" : ""));
      });
  const struct {
    bool permission;
    bool switchAfterClose;
  } cases[] = {{false, false}, {true, true}};
  // Both rounds start with the game switch on. Closing the offer turns it off when the permission
  // is missing and leaves it on when the permission is there.
  for (const auto& c : cases) {
    Set(true, c.permission);
    MainNotificationDialog* offer = MainNotificationDialog::Show("TID_CODE_NOTIFICATION_DESC_4", std::nullopt);
    ASSERT_NE(offer, nullptr);
    offer->OnClose();
    EXPECT_EQ(GameSwitch(), c.switchAfterClose) << c.permission;
    // Lets the closed offer leave the stack before the next one is shown.
    Frames(64);
  }
  MainNotificationDialog* offer = MainNotificationDialog::Show("TID_CODE_NOTIFICATION_DESC_1", PopupCondition::MAP_DIALOG);
  ASSERT_NE(offer, nullptr);
  // Agreeing passes on the condition the dialog was opened with and asks for the guide, so the
  // logic can show it if the direct request is already spent.
  offer->OnSure();
  EXPECT_EQ(sent, std::vector<std::string>{"MAP_DIALOG guide"});
  // The lambda refers to the local list of sent requests, so it must not stay registered beyond
  // this test.
  VEventManager::Instance()->RemoveListener(listener);
}

TEST_F(NotificationLogicTest, APauseSchedulesTheBatchOnlyWithTheGameSwitchOn) {
  const struct {
    bool gameSwitch;
    bool paused;
    size_t adds;
  } cases[] = {{true, true, 16}, {false, true, 0}, {true, false, 0}};  // 19:00: two reminders, tomorrow's bonus, 13 away
  for (const auto& c : cases) {
    Set(c.gameSwitch, true);
    // Emptied for each round, so that the first line and the line count belong to this pause
    // alone.
    natives.journal->Clear();
    logic->OnApplicationPause(c.paused);
    std::vector<std::string> lines = natives.journal->Lines();
    ASSERT_FALSE(lines.empty());
    // The cancel comes first in every round, also on a resume and with the game switch off, so
    // notices from an earlier pause do not linger.
    EXPECT_EQ(lines.front(), "unScheduleNotification(com.kivsdk.core.MyAlarmReceiver)");
    size_t adds = 0;
    for (const std::string& l : lines) adds += l.starts_with("addNotification(") ? 1 : 0;
    EXPECT_EQ(adds, c.adds) << c.gameSwitch << c.paused;
    // Sixteen adds make nineteen lines, the cancel among them; with nothing to schedule, the
    // cancel is the only call.
    EXPECT_EQ(lines.size(), c.adds ? c.adds + 3 : 1) << c.gameSwitch << c.paused;
  }
  // The last round left the game switch on, so the batch can be built directly here; switching it
  // off empties the batch even though the permission stays on.
  EXPECT_EQ(logic->MakeBatch().size(), 16u);
  Set(false, true);
  EXPECT_TRUE(logic->MakeBatch().empty());
}

}  // namespace
