// Bus events the audio manager hears from the advert layer.
#pragma once

#include <memory>

#include "foundation/core/game_event.h"

namespace GameEvents {

// Sent with false when an advert starts to play and with true when it has ended.
class UpdateAudioByAd : public VGameEventBase<UpdateAudioByAd> {
 public:
  static std::shared_ptr<UpdateAudioByAd> Create(bool on) {
    auto e = VGameEventBase<UpdateAudioByAd>::Create();
    e->on = on;
    return e;
  }
  bool on = true;
};

}  // namespace GameEvents
