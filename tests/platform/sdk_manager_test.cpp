// VSDKManager's handlers as engine messages and listener calls deliver them, and the desktop's
// consent box: its answers, their replay, and a kept value that is not an answer.
#include "platform/sdk_manager.h"

#include <thread>

#include "device/desktop_native.h"
#include "device/engine_messages.h"
#include "device/native_instances.h"
#include "device/platform_utils.h"
#include "engine/io/prefs.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/main_thread_runner.h"
#include "platform/sdk_manager_events.h"
#include "platform/utils_listener.h"
#include "support/engine_fixture.h"
#include "platform/opener_stand_in.h"
#include "support/loopback.h"
#include "support/worker_wait.h"

namespace {

using namespace SDKManagerEvents;
using Lines = std::vector<std::string>;

// Traces a native callback from its arrival as a named message to the event that game code hears.
// Send queues the message, the next frame runs the matching VSDKManager handler, and the handler
// logs a line and in most cases sends an event. The fixture's listeners turn events of different
// types into short texts in one list, so tests can compare order across types. ConsentTest starts
// one step earlier, with a scripted consent box whose answer comes back along the same route.
class SdkManagerTest : public testing_support::EngineTest {
 protected:
  SdkManagerTest() {
    VMainThreadRunner::Init();
    // The manager must exist before a message is delivered, because a message without a receiver
    // is dropped.
    manager_ = VSDKManager::Instance();
    // The callback type is written as its number, so "CB 2 7" means type 2 with the text "7".
    Listen<SDKManagerCB>([](SDKManagerCB& e) { return "CB " + std::to_string(int(e.cbType)) + " " + e.cbStr; });
    Listen<SaveImageToGalleryDone>([](auto& e) { return std::string("image ") + (e.successful ? "ok" : "failed"); });
    Listen<SaveVideoToGalleryDone>([](auto& e) { return std::string("video ") + (e.successful ? "ok" : "failed"); });
    Listen<SucceedInGrantingPermissionToGallery>([](auto&) { return std::string("granted"); });
    Listen<FailedToGrantPermissionToGallery>([](auto&) { return std::string("not granted"); });
    Listen<FailedToShareFbm>([](FailedToShareFbm& e) { return "fbm failed " + e.errorMessage; });
    Listen<SucceedInSharingFbm>([](auto&) { return std::string("fbm ok"); });
    Listen<CancelShareFbm>([](auto&) { return std::string("fbm cancel"); });
    Listen<GDPRAgreeEvent>([](auto&) { return std::string("agree"); });
    Listen<GDPRCancelEvent>([](auto&) { return std::string("cancel"); });
    Listen<MailSendResult>([](MailSendResult& e) { return "mail " + std::to_string(e.result); });
  }

  // Callers have to name E, since it cannot be deduced from a lambda passed as a std::function.
  // The returned listener is stored to keep it alive.
  template <class E>
  void Listen(std::function<std::string(E&)> describe) {
    listeners_.push_back(VEventManager::Instance()->Listen<E>([this, describe](E& e) { events_.push_back(describe(e)); }));
  }
  void Message(const std::string& method, const std::string& text = "") {
    device::EngineMessages::Get().Send("VSDKManager", method, text);
  }

  VSDKManager* manager_ = nullptr;
  Lines events_;
  // Declared after events_ and so destroyed before it, which means the list outlives the listeners
  // that write to it.
  std::vector<std::shared_ptr<VEventListener>> listeners_;
};

TEST_F(SdkManagerTest, EachMessageLogsItsLineAndSendsItsEventOnTheNextFrame) {
  const struct {
    const char* method;
    const char* text;
    const char* line;
    const char* event;  // "" for none
  } cases[] = {
      {"KivSDK_RequestIosNotificationAuthorization", "denied", "[IOS NOTIFY] request cb denied", "CB 0 denied"},
      {"KivSDK_GetNotificationSettings", "x", "[IOS NOTIFY] get cb x", "CB 1 x"},
      {"KivSDK_NativeShareDone", "7", "[NativeShare] get cb 7", "CB 2 7"},
      {"KivSDK_SucceedInSavingImageToGallery", "", "KivSDK_SucceedInSavingImageToGalleryDone", "image ok"},
      {"KivSDK_FailedToSaveImageToGallery", "", "KivSDK_FailedToSaveImageToGalleryDone", "image failed"},
      {"KivSDK_SucceedInSavingVideoToGallery", "", "KivSDK_SucceedInSavingVideoToGalleryDone", "video ok"},
      {"KivSDK_FailedToSaveVideoToGallery", "", "KivSDK_FailedToSaveVideoToGalleryDone", "video failed"},
      {"KivSDK_SucceedInGrantingPermissionToGallery", "", "KivSDK_SucceedInGrantingPermissionToGallery", "granted"},
      {"KivSDK_FailedToGrantPermissionToGallery", "", "KivSDK_FailedToGrantPermissionToGallery", "not granted"},
      {"KivSDK_FailedToShareFbm", "offline", "KivSDK_FailedToShareFbm(errorMessage: offline)", "fbm failed offline"},
      {"KivSDK_SucceedInSharingFbm", "", "KivSDK_SucceedInSharingFbm", "fbm ok"},
      {"KivSDK_CancelShareFbm", "", "KivSDK_CancelShareFbm", "fbm cancel"},
      {"KivSDK_GdprAgree", "", "KivSDK_GdprAgree", "agree"},
      {"KivSDK_GdprCancel", "", "KivSDK_GdprCancel", "cancel"},
      {"KivSDK_OpenGdprUrl", "", "KivSDK_OpenGdprUrl", ""},
      {"KivSDK_MailDone", "1", "KivSDK_MailDone:1", "mail 1"},
      {"KivSDK_MailDone", "-3", "KivSDK_MailDone:-3", "mail -3"},
      {"KivSDK_MailDone", "x", "KivSDK_MailDone:x", ""},
      {"KivSDK_MailDone", "2147483648", "KivSDK_MailDone:2147483648", ""},  // past 32 bits
      {"KivSDK_MailDone", "1 ", "KivSDK_MailDone:1 ", ""},
      {"KivSDK_MailDone", "", "KivSDK_MailDone:", ""},
  };
  // Both records are emptied for each row, so a row cannot pass on what an earlier one left. The
  // KivSDK_MailDone rows show that the whole text must be a 32-bit number: "-3" is sent, while "1
  // " and 2147483648, one past the largest value, are logged without an event.
  for (const auto& c : cases) {
    events_.clear();
    log_.Clear();
    Message(c.method, c.text);
    EXPECT_TRUE(events_.empty()) << c.method << ": not before the next frame";
    Frames(1);
    EXPECT_TRUE(log_.Contains(c.line)) << c.method << " " << c.text;
    // An empty event text stands for an empty list, and comparing whole lists also rejects a
    // second, unexpected event.
    EXPECT_EQ(events_, *c.event ? Lines{c.event} : Lines{}) << c.method << " " << c.text;
  }
}

TEST_F(SdkManagerTest, OnlyTheExactAnswerAuthorizedTurnsTheNotificationFlagOn) {
  const std::pair<const char*, bool> answers[] = {
      {"authorized", true}, {"Authorized", false}, {"authorized ", false}, {"denied", false}, {"", false}};
  for (const char* method : {"KivSDK_GetNotificationSettings", "KivSDK_RequestIosNotificationAuthorization"}) {
    for (const auto& [text, on] : answers) {
      // The flag starts as the opposite of the expected value, so a handler that leaves it
      // untouched fails.
      manager_->SysNotificationSwitch = !on;
      Message(method, text);
      Frames(1);
      EXPECT_EQ(manager_->SysNotificationSwitch, on) << method << " '" << text << "'";
    }
  }
}

TEST_F(SdkManagerTest, ConsentActionsRunAfterTheirEventsAndTheAddressSendsNone) {
  Lines order;
  // The actions are given in the order agree, cancel, address.
  manager_->SetGdprCallbacks([&] { order.push_back("agree action"); }, [&] { order.push_back("cancel action"); },
                             [&] { order.push_back("url action"); });
  // The fixture's listener writes to events_, so a second one puts the agree event into the same
  // list as the actions. No such listener exists for cancel, which is why only its action appears
  // there.
  listeners_.push_back(VEventManager::Instance()->Listen<GDPRAgreeEvent>([&](auto&) { order.push_back("agree"); }));
  // The handlers are called directly and run at once, so no frame is needed.
  manager_->KivSDK_GdprAgree();
  manager_->KivSDK_OpenGdprUrl();
  manager_->KivSDK_GdprCancel();
  EXPECT_EQ(order, (Lines{"agree", "agree action", "url action", "cancel action"}));
  EXPECT_EQ(events_, (Lines{"agree", "cancel"}));
}

TEST_F(SdkManagerTest, AMessageToAnUnknownObjectOrMethodIsDroppedWithALogLine) {
  // Two ways to miss: an unknown object, then a known object with an unknown method. Each gets its
  // own log line.
  device::EngineMessages::Get().Send("Nobody", "KivSDK_MailDone", "1");
  Message("KivSDK_NoSuchMethod", "1");
  Frames(1);
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(log_.Contains("no receiver for Nobody.KivSDK_MailDone"));
  EXPECT_TRUE(log_.Contains("no receiver for VSDKManager.KivSDK_NoSuchMethod"));
}

TEST_F(SdkManagerTest, ListenerCallsFromAnotherThreadArriveOnTheNextFrameInOrderStress) {
  platform::UtilsListener listener;
  constexpr int kRounds = 200;
  // Two kinds of call alternate, so the test covers the order between methods and not just within
  // one.
  std::thread native([&] {
    for (int i = 0; i < kRounds; ++i) {
      listener.onShareResult(std::to_string(i));
      listener.onFailedToShareFbm("e" + std::to_string(i));
    }
  });
  // Everything is queued before the frame runs, so that single frame has to deliver all 400 calls.
  native.join();
  EXPECT_TRUE(events_.empty()) << "nothing runs on the native thread";
  Frames(1);
  // Stops the test on a wrong count, as the loop below indexes the list directly.
  ASSERT_EQ(events_.size(), 2u * kRounds);
  for (int i = 0; i < kRounds; ++i) {
    // Round 3, for example, must land at indexes 6 and 7 as "CB 2 3" and "fbm failed e3".
    EXPECT_EQ(events_[2 * i], "CB 2 " + std::to_string(i));
    EXPECT_EQ(events_[2 * i + 1], "fbm failed e" + std::to_string(i));
  }
  EXPECT_TRUE(log_.Contains("UtilsListener.onShareResult with param: 0"));
}

TEST_F(SdkManagerTest, EngineMessagesSentFromManyThreadsKeepEachThreadsOrderStress) {
  device::EngineMessages& messages = device::EngineMessages::Get();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&messages, t] {
      // The number carries its sender: message 37 of thread 2 is sent as 2037.
      for (int i = 0; i < 100; ++i) messages.Send("VSDKManager", "KivSDK_MailDone", std::to_string(t * 1000 + i));
    });
  for (std::thread& t : threads) t.join();
  Frames(1);
  ASSERT_EQ(events_.size(), 400u);
  // Starts at -1 so that each thread's first number, 0, counts as an increase.
  std::vector<int> last(4, -1);
  for (const std::string& e : events_) {
    // Skips the five characters of "mail ". Dividing 2037 by 1000 gives the thread, 2, and the
    // remainder its number, 37. Threads may mix freely, but each one's numbers must rise.
    const int value = std::stoi(e.substr(5));
    EXPECT_GT(value % 1000, last[value / 1000]);
    last[value / 1000] = value % 1000;
  }
}

// The desktop consent box, with a scripted box in place of the window library's.
class ConsentTest : public SdkManagerTest {
 protected:
  // The listener carries the box's answer back to the manager, which the base fixture has already
  // created.
  ConsentTest() { VPlatformUtils::Instance().SetListener(std::make_shared<platform::UtilsListener>()); }
  // In place for every consent test, so a pressed link is recorded instead of opening a browser.
  platform_test::OpenerStandIn opener_;
  // Looks up the current natives on each call. The cast throws if they are not the desktop ones.
  device::DesktopUtils& Desktop() { return dynamic_cast<device::DesktopUtils&>(*device::Natives().utils); }
  // Presses the given buttons in turn (0 link, 1 agree, 2 cancel, -1 no box).
  void Script(std::vector<int> presses) {
    // The position i lives inside the lambda and moves on with each box. Asking for more boxes
    // than scripted makes at() throw, so Script({}) means that no box may appear.
    Desktop().SetChoiceBox([this, presses, i = size_t{0}](const std::string& title, const std::string& message,
                                                          const std::vector<std::string>& buttons) mutable {
      boxes_.push_back(title + "|" + message + "|" + buttons[0] + "|" + buttons[1] + "|" + buttons[2]);
      return presses.at(i++);
    });
  }
  // The box is shown and answered within this call, so boxes_ can be checked right after it; the
  // events need a frame.
  void Ask() { VPlatformUtils::Instance().ShowSystemGdpr("T", "M", "Read", "https://example.org/p", "Yes", "No"); }

  Lines boxes_;
};

TEST_F(ConsentTest, TheAnswerComesAFrameLaterAndIsKept) {
  Script({1});
  Ask();
  EXPECT_EQ(boxes_, Lines{"T|M|Read|Yes|No"});
  EXPECT_TRUE(events_.empty());
  Frames(1);
  EXPECT_EQ(events_, Lines{"agree"});
  // The default of -1 keeps a missing value apart from both stored answers, 1 for agree and 0 for
  // decline.
  EXPECT_EQ(Eng().GetPrefs().GetInt(device::kConsentPref, -1), 1);

  // The empty script replaces the first one, so the second agree event can only come from the kept
  // answer.
  Script({});
  Ask();
  Frames(1);
  EXPECT_EQ(events_, (Lines{"agree", "agree"})) << "replayed without a box";
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(ConsentTest, TheLinkKeepsTheBoxUpUntilAnAnswer) {
  // Two link presses and then cancel: the box returns after each link, giving three boxes for one
  // request.
  Script({0, 0, 2});
  Ask();
  EXPECT_EQ(boxes_.size(), 3u);
  Frames(1);
  EXPECT_EQ(events_, Lines{"cancel"}) << "the address sends no event";
  EXPECT_EQ(log_.Count("KivSDK_OpenGdprUrl"), 2);
  // The opener runs as a separate process, so its record may lag behind the frame and has to be
  // waited for.
  EXPECT_EQ(opener_.WaitForCalls(2), (Lines{"https://example.org/p", "https://example.org/p"}));
  // A decline is stored as 0, not as the pressed button's index, 2.
  EXPECT_EQ(Eng().GetPrefs().GetInt(device::kConsentPref, -1), 0);
  Restart();
  EXPECT_EQ(Eng().GetPrefs().GetInt(device::kConsentPref, -1), 0) << "kept across runs";
}

TEST_F(ConsentTest, WithoutABoxTheAnswerIsADeclineThatIsNotKept) {
  Script({-1});
  Ask();
  Frames(1);
  EXPECT_EQ(events_, Lines{"cancel"});
  // Checks for the key itself, since a stored 0 would mean a real decline.
  EXPECT_FALSE(Eng().GetPrefs().HasKey(device::kConsentPref));
}

TEST_F(ConsentTest, AKeptValueThatIsNoAnswerAsksAgain) {
  // The plus signs turn both lambdas into plain function pointers, giving them the one type the
  // list needs. The first stores a number that is no answer, the second a text where a number
  // belongs; the second replaces the valid 1 left by the first turn.
  for (auto set : {+[](engine::Prefs& p) { p.SetInt(device::kConsentPref, 2); },
                   +[](engine::Prefs& p) { p.SetString(device::kConsentPref, "1"); }}) {
    set(Eng().GetPrefs());
    boxes_.clear();
    Script({1});
    Ask();
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(Eng().GetPrefs().GetInt(device::kConsentPref, -1), 1);
  }
}

TEST_F(ConsentTest, ADamagedPreferenceFileAsksAgain) {
  // A valid agreement is saved first, so the file is known to exist before it is overwritten.
  Eng().GetPrefs().SetInt(device::kConsentPref, 1);
  Eng().GetPrefs().Save();
  ASSERT_TRUE(testing_support::AwaitWorkers(Eng()));  // the save is written before the damage
  const std::filesystem::path file = Eng().GetPrefs().File();
  ASSERT_FALSE(file.empty());
  // The broken text still begins with a readable agreement, so a reader that took what it could
  // would replay it instead of asking.
  testing_support::WriteBytes(file, "{\"device.consent\": 1, broken");
  Restart();
  // After the restart the manager and the listener are set up again, as the constructors did at
  // the start.
  VSDKManager::Instance();
  VPlatformUtils::Instance().SetListener(std::make_shared<platform::UtilsListener>());
  Script({2});
  Ask();
  // One box proves that the agreement was not taken from the damaged file.
  EXPECT_EQ(boxes_.size(), 1u);
}

}  // namespace
