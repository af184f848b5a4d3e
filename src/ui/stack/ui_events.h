// Events of the dialog stack on the game's bus: the four push and pop announcements, each carrying the
// dialog's resource name, the banner refresh every dialog sends when it starts to show or hide, and the
// debug panel's line and tool requests.
#pragma once

#include <memory>
#include <string>

#include "foundation/core/game_event.h"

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

struct DebugSetValue : VGameEventBaseNoDefaultCreate<DebugSetValue> {
  std::string key;
  std::string value;
  bool print = false;
  static std::shared_ptr<DebugSetValue> Create(const std::string& key, const std::string& value, bool print) {
    std::shared_ptr<DebugSetValue> e = VGameEventBaseNoDefaultCreate<DebugSetValue>::Create();
    e->key = key;
    e->value = value;
    e->print = print;
    return e;
  }
};

// A debug-panel tool command; the level screens act on the reasons they know.
struct DebugTools : VGameEventBase<DebugTools> {
  std::string Reason;
};

}  // namespace GameEvents
