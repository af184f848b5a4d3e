// VSocialProps: the social layer's published properties on the game's bus. A listener of a property
// receives its current value when it subscribes and every change afterwards.
// This build has no social login yet: VSocialLoggedOutProperty publishes IsFBLoggedIn as logged out,
// so listeners get their first answer as they will once the login exists.
#pragma once

#include <memory>

#include "foundation/core/component_base.h"
#include "foundation/core/game_event.h"

namespace VSocialProps {

struct IsFBLoggedIn : VGameEventBaseNoDefaultCreate<IsFBLoggedIn> {
  bool isLoggedIn = false;
  static std::shared_ptr<IsFBLoggedIn> Create(bool isLoggedIn);
};

}  // namespace VSocialProps

class VSocialLoggedOutProperty final : public VComponentBase {
 public:
  void OnCreated() override;
};
