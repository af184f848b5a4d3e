// WaitAnimFinish: calls back once a clip of a clip player has played to its end. The runtime root offers
// it with itself as the default host; screens start it on their own component so it ends with them.
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {
class Animation;
class Component;
}  // namespace engine

namespace KivSDK {

// The clip is `clipName` when given (and the player has it), else the default clip when it plays
// automatically and is playing. A clip that is not playing is started. The callback comes after the
// clip's remaining time plus 0.001 s; without such a clip, after one frame.
engine::Routine WaitAnimFinishRoutine(engine::Ref<engine::Animation> animation, std::string clipName,
                                      std::function<void()> onPlayFinish);
// Starts the routine on `host`; null: on the global routine host.
engine::RoutineHandle WaitAnimFinish(engine::Animation* animation, std::string clipName,
                                     std::function<void()> onPlayFinish, engine::Component* host = nullptr);

}  // namespace KivSDK
