// VRemoteNotificationsManager: registers with the push messaging client once the analytics SDK
// reports a good start, and passes the registration token on as GameEvents::ReceiveFCMToken. It shows
// nothing: incoming messages are only logged. A failed start leaves it waiting for the rest of the run.
#pragma once

#include <memory>
#include <string>

#include "device/messaging_client.h"
#include "engine/routine/routine.h"
#include "foundation/core/singleton.h"

class VRemoteNotificationsManager : public Singleton<VRemoteNotificationsManager> {
 public:
  enum class FirebaseTopics {
    ContinueLogin = 0, IsPaidUser = 1, CurrentLeftCoin = 2, CurrentLevel = 3, PassLevel = 4,
    JoinDailyChallenge = 5, TakeLoginBonus = 6, BeginnerPackage = 7, BeginnerPackageLeftTime = 8, SalePackage = 9,
  };
  // How an asynchronous client task ended.
  struct TaskResult {
    enum class State { Running, Canceled, Faulted, Completed } state = State::Running;
    // Inner errors of a faulted task: the messaging error code's name (empty when not a client error)
    // and the error's full text.
    std::vector<std::pair<std::string, std::string>> errors;
  };

  // The current run's client; none on the desktop.
  static void SetMessagingClient(std::shared_ptr<device::MessagingClient> client);

  void Init();
  void OnDestroyed() override;
  virtual void OnMessageReceived(const device::PushMessage& message);
  virtual void OnTokenReceived(const std::string& token);

  static bool LogTaskCompletion(const TaskResult& task, const std::string& operation);
  const std::string& Token() const { return _token; }
  bool IsInitSucceeded() const { return _initSucc; }

 private:
  static engine::Routine WaitForFirebase(engine::Ref<VRemoteNotificationsManager> self);
  void InitializeFirebase();

  std::string _token;
  bool _initSucc = false;
  bool handlersAttached_ = false;
  std::shared_ptr<device::MessagingClient> client_;
};
