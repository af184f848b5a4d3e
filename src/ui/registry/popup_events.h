// The pop-up protocol: a caller asks for a run of pop-ups at one moment of play (TriggerPopup), the
// scheduler asks each candidate dialog's owner through that dialog's request event whether it shows,
// an owner may redirect the wait to another dialog (PopupOverrideFinishDialog), and every run ends
// with TriggerPopupDone. PopupConfig::PopupEventMap names the request event class of each candidate.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/core/game_event.h"

class VGameDialogBase;

enum class PopupCondition { NONE = 0, GAME_DIALOG = 1, GAME_CLEAR_DIALOG = 2, MAP_DIALOG = 3, PREGAME_CLOSE = 4 };

// "NONE", "GAME_DIALOG", ... as log lines and the debug panel print it.
std::string_view PopupConditionName(PopupCondition condition);

namespace GameEvents {

// Arguments of a run; owners test the concrete kind. Shared, because a run keeps them while it waits.
struct PopupArgs {
  virtual ~PopupArgs() = default;
};

struct MapDialogPopupArgs : PopupArgs {
  bool fromClosePreGame = false;  // the run follows the closing of the pre-level dialog
};

using PopupFinish = std::function<void(PopupCondition)>;

struct TriggerPopup : VGameEventBaseNoDefaultCreate<TriggerPopup> {
  PopupCondition condition = PopupCondition::NONE;
  PopupFinish onFinish;
  std::shared_ptr<PopupArgs> popupArgs;
  static std::shared_ptr<TriggerPopup> Create(PopupCondition condition, std::shared_ptr<PopupArgs> args = nullptr,
                                              PopupFinish onFinish = nullptr) {
    std::shared_ptr<TriggerPopup> e = VGameEventBaseNoDefaultCreate<TriggerPopup>::Create();
    e->condition = condition;
    e->popupArgs = std::move(args);
    e->onFinish = std::move(onFinish);
    return e;
  }
};

struct TriggerPopupDone : VGameEventBaseNoDefaultCreate<TriggerPopupDone> {
  PopupCondition condition = PopupCondition::NONE;
  std::shared_ptr<PopupArgs> popupArgs;
  static std::shared_ptr<TriggerPopupDone> Create(PopupCondition condition, std::shared_ptr<PopupArgs> args) {
    std::shared_ptr<TriggerPopupDone> e = VGameEventBaseNoDefaultCreate<TriggerPopupDone>::Create();
    e->condition = condition;
    e->popupArgs = std::move(args);
    return e;
  }
};

// From an owner whose open dialog is not the one it was asked for: the run awaits `overrideName`.
struct PopupOverrideFinishDialog : VGameEventBaseNoDefaultCreate<PopupOverrideFinishDialog> {
  PopupCondition condition = PopupCondition::NONE;
  std::string origin;
  std::string overrideName;
  static std::shared_ptr<PopupOverrideFinishDialog> Create(PopupCondition condition, std::string origin,
                                                           std::string overrideName) {
    std::shared_ptr<PopupOverrideFinishDialog> e = VGameEventBaseNoDefaultCreate<PopupOverrideFinishDialog>::Create();
    e->condition = condition;
    e->origin = std::move(origin);
    e->overrideName = std::move(overrideName);
    return e;
  }
};

// Part of the protocol's vocabulary; nothing sends or hears it.
struct PushPopupDialog : VGameEventBaseNoDefaultCreate<PushPopupDialog> {
  int condition = 0;
  std::string assetName;
  std::function<void(VGameDialogBase*)> initCallback;
  static std::shared_ptr<PushPopupDialog> Create(int condition, std::string assetName,
                                                 std::function<void(VGameDialogBase*)> initCallback) {
    std::shared_ptr<PushPopupDialog> e = VGameEventBaseNoDefaultCreate<PushPopupDialog>::Create();
    e->condition = condition;
    e->assetName = std::move(assetName);
    e->initCallback = std::move(initCallback);
    return e;
  }
};

class PopupEventBase : public VGameEventWithoutPriority {
 public:
  PopupCondition condition = PopupCondition::NONE;
  bool pop = false;
  // Set: the scheduler calls it directly instead of sending the event on the bus.
  std::function<void(PopupEventBase&)> callback;
  std::string Dialog;
  // The run's arguments while the owner is asked; none afterwards.
  std::shared_ptr<PopupArgs> args;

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

// Condition name of the "pop_dialog" table -> the moment it names.
const std::map<std::string, PopupCondition, std::less<>>& PopupConditionMap();

using EventMap = std::map<std::string, const EventTypeInfo*, std::less<>>;
// Dialog asset name -> its pop-up request event class; this run's map, filled with the fixed rows on
// first use.
EventMap& PopupEventMap();
// A new request of the class mapped to the name, or null when the name has no row.
std::shared_ptr<GameEvents::PopupEventBase> NewRequest(std::string_view dialogName);

}  // namespace PopupConfig
