// A tutorial step as the level screens' highlight finders read it: its id, mask, mask parameter and the
// kind of its finish trigger.
#pragma once

#include <memory>
#include <string>

#include "foundation/ports/intro_types.h"

inline VIntroStep MaskStep(std::string id, MaskType mask, std::string param, IntroTrigger finish = IntroTrigger::None) {
  VIntroStep step;
  step.Id = std::move(id);
  step.Mask = mask;
  step.MaskParam = std::move(param);
  step.FinishTrigger = std::make_shared<VIntroTriggerData>();
  step.FinishTrigger->TriggerType = finish;
  return step;
}
