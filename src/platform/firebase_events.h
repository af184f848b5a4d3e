// The analytics SDK's start report, which push messages wait for, and the push registration token.
#pragma once

#include <memory>
#include <string>

#include "foundation/core/game_event.h"

namespace KivSDK {

struct FireBaseInitCompleteEvent : VGameEventBase<FireBaseInitCompleteEvent> {
  bool InitSuccess = false;
  // The last reported result of this run, for those who start listening later.
  static bool FireBaseInitSuccess();
  // Keeps the result and sends the event on the global bus.
  static void Report(bool success);
};

}  // namespace KivSDK

namespace GameEvents {

struct ReceiveFCMToken : VGameEventBaseNoDefaultCreate<ReceiveFCMToken> {
  std::string token;
  static std::shared_ptr<ReceiveFCMToken> Create(std::string value) {
    auto e = VGameEventBaseNoDefaultCreate::Create();
    e->token = std::move(value);
    return e;
  }
};

}  // namespace GameEvents
