// VIntroManager: the tutorial engine behind ITutorial. It indexes the unfinished steps of the step file by
// the kind of their start trigger, turns every notification into one of start, ready or finish, shows the
// running step through a guide dialog, records finished steps in the player record and tracks them. At
// most one step runs; the steps one notification made ready wait in a queue and run in turn. Its state is
// updated before it sends an event or calls out, so a listener that notifies it again sees that state.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "foundation/ports/tutorial_port.h"
#include "tutorial/intro_configs.h"
#include "tutorial/main_intro_dialog_base.h"

class UserData;
class VEventListener;
class VEventManager;

class VIntroManager final : public ITutorial {
 public:
  enum class FinishReason { FORCED = 0, TRIGGER = 1, BUTTON = 2 };
  static constexpr const char* kEnablePref = "INTRO_ENABLE";

  struct Setup {
    std::unique_ptr<IIntroGuides> guides;   // none: the overlay stack
    std::function<VIntroConfigs()> load;    // none: the shipped step file
    std::function<UserData*()> record;      // none: the record of the user-data logic
  };
  explicit VIntroManager(Setup setup = {});
  ~VIntroManager() override;

  // Lifecycle
  // Reads the switch, hears logins and record swaps, registers the steps, blocks pop-ups while a step
  // runs and hears the ten trigger events.
  void Init();
  void RegisterIntros();

  // Notifications
  void TriggerIntro(IntroTrigger kind, IntroParam param = {}, std::vector<std::string> contentParams = {}) override;

  // Queries
  bool IsIntroFinished(const std::string& stepId) override;
  bool IsIntroRuning(const std::string& stepId) override;
  bool IsRuning() override { return currentStep != nullptr; }
  const VIntroStep* RuningStep() override { return currentStep.get(); }
  bool HasAnyOneWaitingFor(IntroTrigger kind, const IntroParam& param) override;
  engine::Component* CurrentDialog() override;
  MainIntroDialogBase* Guide() const { return introDialog.Get(); }
  bool IsEnable() const { return isEnable; }
  // Written to the preference and saved at once.
  void SetIsEnable(bool on);
  // The index: unfinished steps by start kind; none before the first registration.
  const std::optional<std::map<IntroTrigger, std::vector<std::shared_ptr<VIntroStep>>>>& Index() const { return intros; }
  size_t QueuedCount() const { return triggeredIntros.size(); }

  // Waiting
  using ITutorial::DoAfterRuningIntro;
  void DoAfterRuningIntro(const engine::Object* owner, std::function<void(const VIntroStep*)> callback) override;
  bool SetTriggerStartPredicator(IntroTrigger kind, const std::string& stepId, IntroPredicate predicate) override;
  void FinishIntro(const std::string& stepId) override;

  // The running guide
  void PauseIntro() override;
  void ResumeIntro() override;
  bool TouchOnIntroHighlight(engine::Vector2 screen) override;

  // How-to-play pages
  void ShowHowToPlay(std::optional<std::string> boosterId, bool fade) override;

  // Maintenance (start-up, account changes, the debug panel)
  // Closes the guide and forgets the step and the queue; nothing is recorded, waiters get none.
  void SkipCurrent(bool showAnimation);
  // Nothing when no step runs.
  void FinishCurrent(FinishReason reason);
  void SwitchIntros();
  void ResetIntros();

 private:
  struct Waiter {
    std::weak_ptr<void> owner;
    bool owned = false;
    std::string stepId;  // the step whose end the caller waits for
    std::function<void(const VIntroStep*)> callback;
  };

  void RegisterIntro(const std::shared_ptr<VIntroStep>& step);
  void UnRegisterIntro(const VIntroStep& step);
  bool IsRegistered(const std::string& stepId) const;
  void TryToStartIntro(IntroTrigger kind, const IntroParam& param, std::vector<std::string> contentParams);
  void StartCurrent(bool isFirst);
  void OnAfterIntroStarted(const VIntroStep& step);
  void TryToRefreshIntro(IntroTrigger kind, const IntroParam& param);
  void TryToFinishIntro(IntroTrigger kind, const IntroParam& param);
  // The step could not be shown: forgotten unrecorded, with the queue.
  void Abandon(const std::string& why, engine::LogLevel level = engine::LogLevel::Error);
  void AnnounceFinished(const std::shared_ptr<VIntroStep>& step);
  void StrandWaiters();
  void LogStartBi(const VIntroStep& step);
  void LogFinishBi(const VIntroStep& step, FinishReason reason);
  UserData* Record() const;
  void Send(const std::shared_ptr<class VGameEvent>& event);
  template <class T> void Hear(std::function<void(T&)> handler);

  Setup setup;
  std::vector<std::shared_ptr<VIntroStep>> steps;  // the file's steps; shared triggers live here
  std::optional<std::map<IntroTrigger, std::vector<std::shared_ptr<VIntroStep>>>> intros;
  std::deque<std::shared_ptr<VIntroStep>> triggeredIntros;
  std::shared_ptr<VIntroStep> currentStep;
  IntroParam currentParam;
  std::vector<std::string> currentContentParams;
  engine::Ref<MainIntroDialogBase> introDialog;
  bool isEnable = true;
  std::vector<Waiter> waiters;
  std::vector<std::shared_ptr<VEventListener>> listeners;
  engine::Ref<VEventManager> bus;
  // Callbacks handed to guides and the stack end with the manager.
  std::shared_ptr<VIntroManager*> self = std::make_shared<VIntroManager*>(this);
};
