// Events of the dialog stack on the game's bus: the four push and pop announcements, each carrying the
// dialog's resource name, the banner refresh every dialog sends when it starts to show or hide, and the
// debug panel's line and tool requests.
#pragma once

#include <memory>
#include <string>

#include "foundation/core/game_event.h"
#include "foundation/ports/debug_events.h"  // the debug panel's events, kept reachable here

namespace VUIEvents {

template <class T>
struct DialogEvent : VGameEventBaseNoDefaultCreate<T> {
  std::string dialogName;
  static std::shared_ptr<T> Create(const std::string& name) {
    std::shared_ptr<T> e = VGameEventBaseNoDefaultCreate<T>::Create();
    e->dialogName = name;
    return e;
  }
};

struct DialogWillPush : DialogEvent<DialogWillPush> {};
struct DialogPushFinish : DialogEvent<DialogPushFinish> {};
struct DialogWillPop : DialogEvent<DialogWillPop> {};
struct DialogPopFinish : DialogEvent<DialogPopFinish> {};

}  // namespace VUIEvents

namespace GameEvents {

struct UpdateBannerState : VGameEventBase<UpdateBannerState> {};

}  // namespace GameEvents
