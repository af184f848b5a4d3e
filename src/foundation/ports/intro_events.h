// The tutorial's step events on the bus, heard by the screens that react to a step's set-up or end.
#pragma once

#include <memory>

#include "foundation/core/game_event.h"
#include "foundation/ports/intro_types.h"

namespace VIntroEvents {

// A step is about to be set up in its guide dialog.
struct IntroDialogWillInit : VGameEventBaseNoDefaultCreate<IntroDialogWillInit> {
  VIntroStep step;
  static std::shared_ptr<IntroDialogWillInit> Create(VIntroStep step) {
    std::shared_ptr<IntroDialogWillInit> e = VGameEventBaseNoDefaultCreate<IntroDialogWillInit>::Create();
    e->step = std::move(step);
    return e;
  }
};

// A step has finished and its guide is closed or handed on.
struct IntroStepFinished : VGameEventBaseNoDefaultCreate<IntroStepFinished> {
  VIntroStep step;
  static std::shared_ptr<IntroStepFinished> Create(VIntroStep step) {
    std::shared_ptr<IntroStepFinished> e = VGameEventBaseNoDefaultCreate<IntroStepFinished>::Create();
    e->step = std::move(step);
    return e;
  }
};

}  // namespace VIntroEvents
