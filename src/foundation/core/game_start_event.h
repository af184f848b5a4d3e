// GameEvents::GameStart: start-up is over; the screen flow takes over and runs `callback` (which
// removes the loading overlay) once its first screen is up.
#pragma once

#include <functional>
#include <memory>

#include "foundation/core/game_event.h"

namespace GameEvents {

struct GameStart : VGameEventBaseNoDefaultCreate<GameStart> {
  std::function<void()> callback;
  static std::shared_ptr<GameStart> Create(std::function<void()> callback) {
    std::shared_ptr<GameStart> e = VGameEventBaseNoDefaultCreate<GameStart>::Create();
    e->callback = std::move(callback);
    return e;
  }
};

}  // namespace GameEvents
