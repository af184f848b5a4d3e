#include "ui/registry/popup_events.h"

#include "ui/registry/ui_registry_state.h"

namespace PopupConfig {

EventMap& PopupEventMap() {
  EventMap& map = UiRegistryState::Get().popupEventMap;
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

std::shared_ptr<GameEvents::PopupEventBase> NewRequest(std::string_view dialogName) {
  EventMap& map = PopupEventMap();
  auto it = map.find(dialogName);
  if (it == map.end()) return nullptr;
  return std::dynamic_pointer_cast<GameEvents::PopupEventBase>(VEventObjectPool::Instance().GetNew(*it->second));
}

}  // namespace PopupConfig
