// VSettingEvents: the player's settings as bus properties; a new listener hears the current value at once.
#pragma once

#include <memory>
#include <string>

#include "foundation/core/game_event.h"

namespace VSettingEvents {

// T is the deriving event itself. Create has the base make a T and then calls its Set, so each T
// must offer a Set that accepts V.
template <class T, class V>
struct SettingProperty : VGameEventBaseNoDefaultCreate<T> {
  static std::shared_ptr<T> Create(V value) {
    auto e = VGameEventBaseNoDefaultCreate<T>::Create();
    e->Set(std::move(value));
    return e;
  }
};

struct SoundEnabled : SettingProperty<SoundEnabled, bool> {
  bool enabled = false;
  void Set(bool v) { enabled = v; }
};
struct MusicEnabled : SettingProperty<MusicEnabled, bool> {
  bool enabled = false;
  void Set(bool v) { enabled = v; }
};
struct NotificationEnabled : SettingProperty<NotificationEnabled, bool> {
  bool enabled = false;
  void Set(bool v) { enabled = v; }
};
// The text is taken by value and moved along from Create to Set, so the event owns its copy and
// later changes of the setting do not alter it.
struct CurrentLanguage : SettingProperty<CurrentLanguage, std::string> {
  std::string lang;
  void Set(std::string v) { lang = std::move(v); }
};

}  // namespace VSettingEvents
