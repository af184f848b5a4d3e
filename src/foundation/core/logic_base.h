// VLogicBase: a long-lived logic component. It subscribes to its events when it is created and from
// then on reacts to them.
#pragma once

#include "foundation/core/component_base.h"

class VLogicBase : public VComponentBase {
 public:
  void OnCreated() override { registerEvents(); }

 protected:
  virtual void registerEvents() {}
};
