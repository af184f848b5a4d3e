/*
 * Defines the login property on the component's event bus, with a factory whose event says logged
 * out whenever a value is asked for.
 */
#include "online/social_props.h"

#include "foundation/core/game_event_component.h"

namespace VSocialProps {

std::shared_ptr<IsFBLoggedIn> IsFBLoggedIn::Create(bool isLoggedIn) {
  auto e = VGameEventBaseNoDefaultCreate<IsFBLoggedIn>::Create();
  e->isLoggedIn = isLoggedIn;
  return e;
}

}  // namespace VSocialProps

void VSocialLoggedOutProperty::OnCreated() {
  GetEventComp()
      ->DefineProperty<VSocialProps::IsFBLoggedIn>([] { return VSocialProps::IsFBLoggedIn::Create(false); });
}
