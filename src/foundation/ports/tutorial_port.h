// ITutorial: what the screens ask of the tutorial and tell it. The default is a tutorial without steps:
// every step is finished, none runs, nothing waits for a trigger, so a caller's next move comes at once.
// The tutorial announces its steps on the bus (intro_events.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "foundation/ports/intro_types.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

class ITutorial {
 public:
  virtual ~ITutorial() = default;

  // Triggers: every notification of the game, with its parameter and the guide text's format values.
  virtual void TriggerIntro(IntroTrigger kind, IntroParam param = {}, std::vector<std::string> contentParams = {}) {}

  // Queries
  virtual bool IsIntroFinished(const std::string& stepId) { return true; }
  // A step runs and its id is `stepId`.
  virtual bool IsIntroRuning(const std::string& stepId) { return false; }
  virtual bool IsRuning() { return RuningStep() != nullptr; }
  // The running step; null when none runs.
  virtual const VIntroStep* RuningStep() { return nullptr; }
  // A step runs and its start trigger accepts `param` (the kind takes no part).
  virtual bool HasAnyOneWaitingFor(IntroTrigger kind, const IntroParam& param) { return false; }
  // The screen flow's flag: the daily unlock notice waits behind the feeding one.
  virtual bool HavePendingIntro() { return havePendingIntro; }
  virtual void SetHavePendingIntro(bool pending) { havePendingIntro = pending; }

  // Waiting: `callback` gets the finished step, at once with none when no step runs, and none when the
  // step is skipped. A waiter with an owner ends unheard once its owner is destroyed.
  virtual void DoAfterRuningIntro(const engine::Object* owner, std::function<void(const VIntroStep*)> callback) {
    if (callback) callback(nullptr);
  }
  void DoAfterRuningIntro(std::function<void(const VIntroStep*)> callback) {
    DoAfterRuningIntro(nullptr, std::move(callback));
  }
  // Sets (an empty predicate clears) the start condition of a registered step; false when it is not.
  virtual bool SetTriggerStartPredicator(IntroTrigger kind, const std::string& stepId,
                                         std::function<bool(const IntroParam&)> predicate) {
    return false;
  }
  // Marks a step finished that the player used without the guide.
  virtual void FinishIntro(const std::string& stepId) {}

  // The running guide
  // Hides and shows again the running step's mask and text.
  virtual void PauseIntro() {}
  virtual void ResumeIntro() {}
  // The running step's guide dialog; null when none is open.
  virtual engine::Component* CurrentDialog() { return nullptr; }
  // A guide is open and the screen point lies inside one of its touchable highlights.
  virtual bool TouchOnIntroHighlight(engine::Vector2 screen) { return false; }

  // How-to-play pages: every page, or the one page of the booster whose row id is given; `fade` fades
  // the dialog below while they show.
  virtual void ShowHowToPlay(std::optional<std::string> boosterId, bool fade) {}

  // Helpers over the members above
  // Marks the step finished when it is still open.
  void FinishIntroIfOpen(const std::string& stepId) {
    if (!IsIntroFinished(stepId)) FinishIntro(stepId);
  }
  // Calls `then` once no step runs (or the step was skipped).
  void AfterRuningIntro(const engine::Object* owner, std::function<void()> then) {
    DoAfterRuningIntro(owner, [then = std::move(then)](const VIntroStep*) {
      if (then) then();
    });
  }
  void AfterRuningIntro(std::function<void()> then) { AfterRuningIntro(nullptr, std::move(then)); }

 private:
  bool havePendingIntro = false;
};
