// The aquarium's feeding events as the map screen and the return to the map hear them.
#pragma once

#include <memory>
#include <string>

#include "foundation/core/game_event.h"

namespace GameEvents {

// The aquarium's feeding state changed (its countdown or its lock).
struct FishFeedRefresh : VGameEventBase<FishFeedRefresh> {};

// The last drop of a feeding has landed, or its surprise dialog is done; `posDialogName` names a dialog
// whose closing the listener waits for (empty: none).
struct FeedFishFinished : VGameEventBaseNoDefaultCreate<FeedFishFinished> {
  std::string posDialogName;
  static std::shared_ptr<FeedFishFinished> Create(std::string dialogName) {
    std::shared_ptr<FeedFishFinished> e = VGameEventBaseNoDefaultCreate<FeedFishFinished>::Create();
    e->posDialogName = std::move(dialogName);
    return e;
  }
};

}  // namespace GameEvents
