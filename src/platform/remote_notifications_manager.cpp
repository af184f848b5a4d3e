/*
 * Waits for the Firebase start report, then attaches a token handler and a message handler to the
 * messaging client of the current run. The report reaches the manager through the event or through
 * the flag kept in PushState, so Init works on either side of it. Client callbacks are passed to
 * the main thread before they touch the manager. A token is stored and sent on as an event, while
 * a message ends in the log. SetMessagingClient has to be called before the wait ends, because
 * InitializeFirebase reads the client once.
 */
#include "platform/remote_notifications_manager.h"

#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "foundation/core/main_thread_runner.h"
#include "platform/firebase_events.h"

namespace {

// Per run (game context): the client and the last start report.
struct PushState {
  std::shared_ptr<device::MessagingClient> client;
  bool firebaseInitSuccess = false;
};
PushState& State() { return KivSDK::GameContext::Current().Get<PushState>(); }

void Log(const std::string& line) { engine::Log::Info(line); }

// Tokens are credentials of this install: only their start goes to the log.
std::string Shortened(const std::string& token) { return token.size() <= 6 ? token : token.substr(0, 6) + "..."; }

}  // namespace

namespace KivSDK {

bool FireBaseInitCompleteEvent::FireBaseInitSuccess() { return State().firebaseInitSuccess; }

void FireBaseInitCompleteEvent::Report(bool success) {
  // The flag is stored before the event goes out, so a listener that asks FireBaseInitSuccess gets
  // the same answer as the event carries.
  State().firebaseInitSuccess = success;
  auto e = Create();
  e->InitSuccess = success;
  VEventManager::GlobalSend(e);
}

}  // namespace KivSDK

void VRemoteNotificationsManager::SetMessagingClient(std::shared_ptr<device::MessagingClient> client) {
  State().client = std::move(client);
}

void VRemoteNotificationsManager::Init() {
  Log("RemoteNotifications Init Register Firebase Init Event");
  GetEventComp()->Listen<KivSDK::FireBaseInitCompleteEvent>([this](KivSDK::FireBaseInitCompleteEvent& e) {
    Log(std::string("RemoteNotifications FireBaseInitCompleteEvent result:") + (e.InitSuccess ? "True" : "False") +
        " ! ");
    _initSucc = e.InitSuccess;
  });
  // Covers a report sent before Init: its event has already passed the listener by, and without
  // this read the routine would wait for another one. A false value leaves it to the listener to
  // set the flag later.
  _initSucc = KivSDK::FireBaseInitCompleteEvent::FireBaseInitSuccess();
  Log("RemoteNotifications Wait for Firebase init complete !");
  StartRoutine(WaitForFirebase(this));
}

engine::Routine VRemoteNotificationsManager::WaitForFirebase(engine::Ref<VRemoteNotificationsManager> self) {
  // A destroyed manager also ends the wait, so the routine does not go on polling for it. That is
  // why the reference is tested again after the wait.
  engine::WaitUntil ready([self] { return !self || self->_initSucc; });
  co_await ready;
  if (VRemoteNotificationsManager* manager = self.Get()) manager->InitializeFirebase();
}

void VRemoteNotificationsManager::InitializeFirebase() {
  // The manager keeps its own share of the client, so OnDestroyed detaches from the same object
  // even if SetMessagingClient has replaced the one in State since.
  client_ = State().client;
  if (!client_) {
    Log("RemoteNotifications no messaging client on this platform");
    return;
  }
  client_->SetTokenRegistrationOnInitEnabled(true);
  // The client may call from a thread of its own: the game hears of it on the main thread.
  engine::Ref<VRemoteNotificationsManager> self(this);
  // The reference is tested inside the posted action, since the manager may be destroyed while the
  // action waits. The token is captured by value because the action can outlive this call.
  client_->SetTokenReceived([self](const std::string& token) {
    VMainThreadRunner::CallInMainThread([self, token] {
      if (VRemoteNotificationsManager* manager = self.Get()) manager->OnTokenReceived(token);
    });
  });
  client_->SetMessageReceived([self](const device::PushMessage& message) {
    VMainThreadRunner::CallInMainThread([self, message] {
      if (VRemoteNotificationsManager* manager = self.Get()) manager->OnMessageReceived(message);
    });
  });
  handlersAttached_ = true;
  Log("RemoteNotifications Firebase Messaging Initialized");
  Log("RemoteNotifications SubscribeTopics");
}

void VRemoteNotificationsManager::OnDestroyed() {
  Singleton::OnDestroyed();
  // Without a client or attached handlers there is nothing to detach. Clearing the flag below
  // makes a repeated call stop here.
  if (!_initSucc || !handlersAttached_ || !client_) return;
  client_->SetTokenReceived(nullptr);
  client_->SetMessageReceived(nullptr);
  handlersAttached_ = false;
}

void VRemoteNotificationsManager::OnTokenReceived(const std::string& token) {
  Log("RemoteNotifications Received Registration FCMToken: " + Shortened(token));
  _token = token;
  GetEventComp()->Send(GameEvents::ReceiveFCMToken::Create(token));
}

void VRemoteNotificationsManager::OnMessageReceived(const device::PushMessage& message) {
  Log("RemoteNotifications Received a new message");
  if (message.hasNotification) {
    Log("title: " + message.title);
    Log("body: " + message.body);
  }
  if (!message.from.empty()) Log("from: " + message.from);
  if (!message.link.empty()) Log("link: " + message.link);
  if (message.data.empty()) return;
  Log("data:");
  for (const auto& [key, value] : message.data) Log("  " + key + ": " + value);
}

// True means Completed and nothing else. False does not prove a failure: a Running task also gives
// false, and without a log line. A faulted task logs each inner error, with the prefix
// "Error.<code>: " when it has a code and as bare text when it has none.
bool VRemoteNotificationsManager::LogTaskCompletion(const TaskResult& task, const std::string& operation) {
  using State = TaskResult::State;
  switch (task.state) {
    case State::Canceled: Log(operation + " canceled."); return false;
    case State::Faulted:
      Log(operation + " encounted an error.");
      for (const auto& [code, text] : task.errors)
        engine::Log::Error((code.empty() ? std::string() : "Error." + code + ": ") + text);
      return false;
    case State::Completed: Log(operation + " completed"); return true;
    case State::Running: return false;
  }
  return false;
}
