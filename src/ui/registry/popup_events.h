// Pop-up requests: the scheduler asks a candidate dialog's owner whether it shows through that
// dialog's request event. PopupConfig::PopupEventMap names the event class of each candidate.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/core/game_event.h"

enum class PopupCondition { NONE = 0, GAME_DIALOG = 1, GAME_CLEAR_DIALOG = 2, MAP_DIALOG = 3, PREGAME_CLOSE = 4 };

namespace GameEvents {

class PopupEventBase : public VGameEventWithoutPriority {
 public:
  PopupCondition condition = PopupCondition::NONE;
  bool pop = false;
  // Set: the scheduler calls it directly instead of sending the event on the bus.
  std::function<void(PopupEventBase&)> callback;
  std::string Dialog;
  std::any args;

  void setPopStatus(bool show) { pop = show; }
};

struct PopPack : VGameEventBase<PopPack, PopupEventBase> {};
struct PopRating : VGameEventBase<PopRating, PopupEventBase> {};
struct PopFBGuide : VGameEventBase<PopFBGuide, PopupEventBase> {};
struct PopWeekendActivity : VGameEventBase<PopWeekendActivity, PopupEventBase> {};
struct PopShareRwd : VGameEventBase<PopShareRwd, PopupEventBase> {};
struct PopNotification : VGameEventBase<PopNotification, PopupEventBase> {};

}  // namespace GameEvents

namespace PopupConfig {

using EventMap = std::map<std::string, const EventTypeInfo*, std::less<>>;
// Dialog asset name -> its pop-up request event class; this run's map, filled with the fixed rows on
// first use.
EventMap& PopupEventMap();
// A new request of the class mapped to the name, or null when the name has no row.
std::shared_ptr<GameEvents::PopupEventBase> NewRequest(std::string_view dialogName);

}  // namespace PopupConfig
