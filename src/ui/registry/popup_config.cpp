/*
 * Links dialog names to the request events that ask whether a pop-up shows, and condition names to
 * moments of play. The condition table is constant and shared by all runs, while the event map
 * lives in UiRegistryState and can grow through dialog declarations. NewRequest reads that map and
 * takes an event of the mapped class from the pool.
 */
#include "ui/registry/popup_events.h"

#include "ui/registry/ui_registry_state.h"

std::string_view PopupConditionName(PopupCondition condition) {
  switch (condition) {
    case PopupCondition::NONE: return "NONE";
    case PopupCondition::GAME_DIALOG: return "GAME_DIALOG";
    case PopupCondition::GAME_CLEAR_DIALOG: return "GAME_CLEAR_DIALOG";
    case PopupCondition::MAP_DIALOG: return "MAP_DIALOG";
    case PopupCondition::PREGAME_CLOSE: return "PREGAME_CLOSE";
  }
  // Reached only by a value outside the enum, such as one cast from 9.
  return "NONE";
}

namespace PopupConfig {

const std::map<std::string, PopupCondition, std::less<>>& PopupConditionMap() {
  static const std::map<std::string, PopupCondition, std::less<>> map = {
      {"map_in", PopupCondition::MAP_DIALOG},
      {"game_in", PopupCondition::GAME_DIALOG},
      {"level_pass", PopupCondition::GAME_CLEAR_DIALOG},
      {"pregame_close", PopupCondition::PREGAME_CLOSE},
  };
  return map;
}

EventMap& PopupEventMap() {
  EventMap& map = UiRegistryState::Get().popupEventMap;
  // Emptiness marks the first use in a run. Code that adds rows must come through this function,
  // since a row put straight into the empty map would keep the fixed rows out.
  if (map.empty()) {
    map["Main_Package_Dialog"] = &EventTypeOf<GameEvents::PopPack>();
    map["Main_Rate_Dialog"] = &EventTypeOf<GameEvents::PopRating>();
    map["Main_Account_Dialog"] = &EventTypeOf<GameEvents::PopFBGuide>();
    map["Main_Weekly_Rank_Reward_Dialog"] = &EventTypeOf<GameEvents::PopWeekendActivity>();
    map["Main_Weekly_Activity_No_Score_Dialog"] = &EventTypeOf<GameEvents::PopWeekendActivity>();
    map["Main_Share_Reward_Dialog"] = &EventTypeOf<GameEvents::PopShareRwd>();
    map["Main_Notification_Dialog"] = &EventTypeOf<GameEvents::PopNotification>();
  }
  return map;
}

// Picks the class only; condition, Dialog and args are not set here. The result is also null if
// the mapped class is not a PopupEventBase.
std::shared_ptr<GameEvents::PopupEventBase> NewRequest(std::string_view dialogName) {
  EventMap& map = PopupEventMap();
  auto it = map.find(dialogName);
  if (it == map.end()) return nullptr;
  return std::dynamic_pointer_cast<GameEvents::PopupEventBase>(VEventObjectPool::Instance().GetNew(*it->second));
}

}  // namespace PopupConfig
