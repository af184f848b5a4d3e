// The tutorial's events on the bus: its step announcements, heard by the screens that react to a step's
// set-up, show or end, and the two notices it hears (a guide's got-it button, a screen's trigger).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/core/game_event.h"
#include "foundation/ports/intro_types.h"

namespace VIntroEvents {

template <class T>
struct StepEvent : VGameEventBaseNoDefaultCreate<T> {
  VIntroStep step;
  static std::shared_ptr<T> Create(VIntroStep step) {
    std::shared_ptr<T> e = VGameEventBaseNoDefaultCreate<T>::Create();
    e->step = std::move(step);
    return e;
  }
};

// A step is about to be set up in its guide dialog.
struct IntroDialogWillInit : StepEvent<IntroDialogWillInit> {};
// The step's guide has become visible.
struct IntroStepStarted : StepEvent<IntroStepStarted> {};
// A step has finished (and is recorded) and its guide is closed or handed on.
struct IntroStepFinished : StepEvent<IntroStepFinished> {};

// A guide's got-it button was tapped.
struct GotItButtonClickEvent : VGameEventBase<GotItButtonClickEvent> {};

// A screen's notification, as ITutorial::TriggerIntro.
struct TriggerIntroEvent : VGameEventBaseNoDefaultCreate<TriggerIntroEvent> {
  IntroTrigger startTrigger = IntroTrigger::None;
  IntroParam param;
  std::vector<std::string> contentParams;
  static std::shared_ptr<TriggerIntroEvent> Create(IntroTrigger kind, IntroParam param,
                                                   std::vector<std::string> contentParams = {}) {
    std::shared_ptr<TriggerIntroEvent> e = VGameEventBaseNoDefaultCreate<TriggerIntroEvent>::Create();
    e->startTrigger = kind;
    e->param = std::move(param);
    e->contentParams = std::move(contentParams);
    return e;
  }
};

}  // namespace VIntroEvents
