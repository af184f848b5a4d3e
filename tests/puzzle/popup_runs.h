// The pop-up scheduler's stand-in for level screen tests: every run asked for on the bus is recorded
// and finished at once, or, while `hold` is set, when the test calls FinishHeld.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "foundation/core/event_manager.h"
#include "ui/registry/popup_events.h"

namespace puzzle_test {

class PopupRuns {
 public:
  PopupRuns() {
    listener = VEventManager::Instance()->Listen<GameEvents::TriggerPopup>([this](GameEvents::TriggerPopup& e) {
      asked.push_back(e.condition);
      args.push_back(e.popupArgs);
      if (hold) held.emplace_back(e.condition, e.onFinish);
      else if (e.onFinish) e.onFinish(e.condition);
    });
  }
  ~PopupRuns() { VEventManager::Instance()->RemoveListener(listener); }
  PopupRuns(const PopupRuns&) = delete;
  PopupRuns& operator=(const PopupRuns&) = delete;

  void FinishHeld() {
    for (auto& [condition, finish] : std::exchange(held, {}))
      if (finish) finish(condition);
  }

  bool hold = false;
  std::vector<PopupCondition> asked;
  std::vector<std::shared_ptr<GameEvents::PopupArgs>> args;

 private:
  std::vector<std::pair<PopupCondition, GameEvents::PopupFinish>> held;
  std::shared_ptr<VEventListener> listener;
};

}  // namespace puzzle_test
