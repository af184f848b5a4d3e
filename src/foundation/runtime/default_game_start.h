// The answer to GameEvents::GameStart until the screen-flow controller exists: the title screen with
// the chapter's music, the lobby state, then the start-up callback. Escape goes to the dialog stack.
#pragma once

#include "foundation/core/logic_base.h"

class DefaultGameStart : public VLogicBase {
 public:
  void OnUpdate() override;

 protected:
  void registerEvents() override;
};
