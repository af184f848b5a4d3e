// Delays, waits and clip playback for any component (the "owner", whose object hosts the wait, so the
// wait is dropped when that object is deactivated or destroyed first).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/animation.h"
#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace ComponentUtilExt {

// `seconds` of game time, or the next frame for 0 and below; nothing without a callback.
engine::RoutineHandle Delay(engine::Component* owner, float seconds, std::function<void()> callback);
engine::RoutineHandle WaitUntil(engine::Component* owner, std::function<bool()> condition,
                                std::function<void()> callback);

// Plays the clip from the start at speed 1 (stopping the others) and calls back after its length
// when the owner is active; a missing clip logs "anim not found {0}" and calls back at once.
bool PlayAnimation(engine::Component* owner, engine::Animation& animation, std::string_view clipName,
                   std::function<void()> callback);
// The same on an object's clip player (enabled first when disabled).
bool PlayObjectAnimation(engine::Component* owner, engine::GameObject* object, std::string_view clipName,
                         std::function<void()> callback);
// A routine that ends after the clip's length (at once when something is missing).
engine::Routine PlayObjectAnimationCo(engine::Component* owner, engine::GameObject* object, std::string clipName);
bool ToAnimationFirstFrame(engine::Component* owner, engine::GameObject* object, std::string_view clipName);
bool ToAnimationLastFrame(engine::Component* owner, engine::GameObject* object, std::string_view clipName);
void DelaySetChildVisibleByName(engine::Component* owner, float seconds, engine::GameObject* object,
                                std::string childName, bool visible);

}  // namespace ComponentUtilExt
