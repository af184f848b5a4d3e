// Push messages: waiting for the analytics SDK's start, a failed start, tokens from the client's own
// thread, and the handlers removed with the manager.
#include "platform/remote_notifications_manager.h"

#include <mutex>
#include <thread>

#include "engine/core/game_object.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/main_thread_runner.h"
#include "platform/firebase_events.h"
#include "support/engine_fixture.h"

namespace {

// Follows a push token from the messaging client to the game's event. The manager's Init starts a
// routine that waits for a good start report and then sets its handlers on the client. A token
// arriving on the client's thread is held until the next frame, when the main thread sends
// ReceiveFCMToken. This fake keeps the handlers behind a lock because both threads reach them, and
// the fixture installs it before a test calls Init.
class FakeMessagingClient : public device::MessagingClient {
 public:
  void SetTokenRegistrationOnInitEnabled(bool enabled) override { registration = enabled; }
  // An empty handler clears the slot, after which Attached() is false.
  void SetTokenReceived(TokenHandler handler) override {
    std::lock_guard guard(lock);
    token = std::move(handler);
  }
  void SetMessageReceived(MessageHandler handler) override {
    std::lock_guard guard(lock);
    message = std::move(handler);
  }
  bool Attached() {
    std::lock_guard guard(lock);
    return token && message;
  }
  // Calls the token handler from a thread of the client's own.
  void TokenFromThread(const std::string& value) {
    // The handler is copied under the lock but called after its release, so a handler that sets
    // handlers on this client does not deadlock. The join means the handler has finished when this
    // method returns.
    std::thread([this, value] {
      TokenHandler handler;
      {
        std::lock_guard guard(lock);
        handler = token;
      }
      if (handler) handler(value);
    }).join();
  }

  std::mutex lock;
  bool registration = false;
  TokenHandler token;
  MessageHandler message;
};

class PushTest : public testing_support::EngineTest {
 protected:
  PushTest() {
    VMainThreadRunner::Init();
    client_ = std::make_shared<FakeMessagingClient>();
    VRemoteNotificationsManager::SetMessagingClient(client_);
    // The listener is stored as a member because it writes into this fixture and has to live
    // through the test.
    listener_ = VEventManager::Instance()->Listen<GameEvents::ReceiveFCMToken>(
        [this](GameEvents::ReceiveFCMToken& e) { tokens_.push_back(e.token); });
  }
  VRemoteNotificationsManager& Manager() { return *VRemoteNotificationsManager::Instance(); }

  std::shared_ptr<FakeMessagingClient> client_;
  std::vector<std::string> tokens_;
  std::shared_ptr<VEventListener> listener_;
};

TEST_F(PushTest, AStartReportedBeforeInitSetsUpAtTheFirstCheck) {
  // The report comes before Init, so the manager has to find a start that already happened, not
  // just wait for a new one.
  KivSDK::FireBaseInitCompleteEvent::Report(true);
  Manager().Init();
  // No frame runs between Init and this check, so the handlers must be set within Init itself.
  EXPECT_TRUE(client_->Attached()) << "the first check runs when the routine starts";
  EXPECT_TRUE(client_->registration);
  EXPECT_TRUE(log_.Contains("RemoteNotifications Firebase Messaging Initialized"));
}

TEST_F(PushTest, TheManagerWaitsForAGoodStartAndAFailedOneLeavesItWaiting) {
  Manager().Init();
  Frames(3);
  EXPECT_FALSE(client_->Attached());
  KivSDK::FireBaseInitCompleteEvent::Report(false);
  Frames(3);
  EXPECT_FALSE(client_->Attached());
  EXPECT_TRUE(log_.Contains("RemoteNotifications FireBaseInitCompleteEvent result:False ! "));
  // The object is destroyed while its routine is still waiting, and one more frame runs to show
  // that this ends quietly.
  engine::Destroy(&Manager().gameObject());
  Frames(1);
  EXPECT_TRUE(tokens_.empty());
}

TEST_F(PushTest, ATokenFromTheClientsThreadArrivesOnTheMainThreadLoggedShortStress) {
  Manager().Init();
  KivSDK::FireBaseInitCompleteEvent::Report(true);
  Frames(1);
  ASSERT_TRUE(client_->Attached());
  client_->TokenFromThread("abcdefghijklmnop");
  // The handler has already run on the other thread, so an empty list shows that it only passed
  // the token on.
  EXPECT_TRUE(tokens_.empty());
  Frames(1);
  EXPECT_EQ(tokens_, std::vector<std::string>{"abcdefghijklmnop"});
  EXPECT_EQ(Manager().Token(), "abcdefghijklmnop");
  EXPECT_TRUE(log_.Contains("RemoteNotifications Received Registration FCMToken: abcdef..."));
  // The log keeps the first six letters; this searches all lines for the part that must stay out.
  EXPECT_FALSE(log_.Contains("ghijkl"));

  engine::Destroy(&Manager().gameObject());
  Frames(1);
  EXPECT_FALSE(client_->Attached()) << "removed with the manager";
}

TEST_F(PushTest, MessagesAreOnlyLogged) {
  // Called directly, without Init. Fields left unset, here the title and the data, get no log
  // line.
  Manager().OnMessageReceived({.from = "sender", .link = "https://example.org"});
  EXPECT_TRUE(log_.Contains("RemoteNotifications Received a new message"));
  EXPECT_TRUE(log_.Contains("from: sender"));
  EXPECT_TRUE(log_.Contains("link: https://example.org"));
  EXPECT_FALSE(log_.Contains("title: "));
  EXPECT_FALSE(log_.Contains("data:"));
}

TEST_F(PushTest, TaskCompletionIsLoggedByItsEnd) {
  using R = VRemoteNotificationsManager::TaskResult;
  EXPECT_FALSE(VRemoteNotificationsManager::LogTaskCompletion({R::State::Canceled, {}}, "op"));
  // A fault may carry several errors, and an empty code is accepted. Of the three ends, only
  // Completed returns true.
  EXPECT_FALSE(VRemoteNotificationsManager::LogTaskCompletion({R::State::Faulted, {{"InvalidTopic", "bad"}, {"", "io"}}}, "op"));
  EXPECT_TRUE(VRemoteNotificationsManager::LogTaskCompletion({R::State::Completed, {}}, "op"));
  EXPECT_TRUE(log_.Contains("op canceled."));
  // Log texts are matched letter for letter, so the spelling here must follow the manager's.
  EXPECT_TRUE(log_.Contains("op encounted an error."));
  EXPECT_TRUE(log_.Contains("Error.InvalidTopic: bad"));
  EXPECT_TRUE(log_.Contains("op completed"));
}

}  // namespace
