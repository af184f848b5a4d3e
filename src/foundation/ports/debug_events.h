// The debug events: lines for the debug panel (set, clear, error) and its test commands (tools, pass the
// level, refresh the feeding). Any part of the game sends the lines; with no panel they have no listener.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "foundation/core/game_event.h"

namespace GameEvents {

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

// Removes every panel line whose key contains `key`.
struct DebugClearValue : VGameEventBaseNoDefaultCreate<DebugClearValue> {
  std::string key;
  static std::shared_ptr<DebugClearValue> Create(const std::string& key) {
    std::shared_ptr<DebugClearValue> e = VGameEventBaseNoDefaultCreate<DebugClearValue>::Create();
    e->key = key;
    return e;
  }
};

// Shown as the panel's "error" line; opens the panel's buttons.
struct DebugException : VGameEventBaseNoDefaultCreate<DebugException> {
  std::string value;
  static std::shared_ptr<DebugException> Create(const std::string& value) {
    std::shared_ptr<DebugException> e = VGameEventBaseNoDefaultCreate<DebugException>::Create();
    e->value = value;
    return e;
  }
};

// A debug-panel tool command; the level screens act on the reasons they know.
struct DebugTools : VGameEventBase<DebugTools> {
  std::string Reason;
  std::any Args;
  using VGameEventBase<DebugTools>::Create;
  static std::shared_ptr<DebugTools> Create(const std::string& reason, std::any args = {}) {
    std::shared_ptr<DebugTools> e = VGameEventBase<DebugTools>::Create();
    e->Reason = reason;
    e->Args = std::move(args);
    return e;
  }
};

// Sent by the debug panel to clear the current level at once.
struct DebugPassLevel : VGameEventBase<DebugPassLevel> {};

// Sent by the debug panel to reset the aquarium's feeding.
struct DebugRefreshFishFeed : VGameEventBase<DebugRefreshFishFeed> {};

}  // namespace GameEvents
