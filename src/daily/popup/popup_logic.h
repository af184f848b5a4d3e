// VPopupLogic: the pop-up scheduler. It turns the "pop_dialog" rows into one ordered candidate list per
// moment of play and, on GameEvents::TriggerPopup, asks the candidates' owners in turn whether they show
// their dialog; it then waits for that dialog (or the one the owner names instead) to close and goes on
// or stops by the candidate's rules. Every finished run ends with GameEvents::TriggerPopupDone. Whether a
// pop-up is due is never decided here: each owner decides.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/logic_base.h"
#include "ui/registry/popup_events.h"

struct VTablePopDialogEntry;

class VPopupLogic : public VLogicBase {
 public:
  // One candidate of a moment's list.
  struct Define {
    std::string name;                         // the row's dialog
    std::optional<std::string> overrideName;  // the dialog awaited instead of `name`
    int level = 0;                            // the row's Eat: 1 ends the run, 2 only while nothing popped
    int remain = 0;                           // questions left while the app runs
    // "{name} level:{level} override{overrideName} remain:{remain}", for the debug panel.
    std::string ToString() const;
  };

  // Blocking predicates of the current run; nothing consults them yet. The list keeps its lock, but
  // finding the current run's list is a main-thread step like every per-run value, so another thread
  // posts its subscription to the main thread.
  static int AddShouldBlockPop(std::function<bool()> predicate);
  static void RemoveShouldBlockPop(int token);
  // True at the first predicate, in subscription order, that answers true.
  static bool PopIsBlocked();

  // Inspection (the debug panel, tests)
  const std::vector<Define>* Candidates(PopupCondition condition) const;
  PopupCondition RunningCondition() const { return runningCondition; }
  int RunningIndex() const { return runningIndex; }

 protected:
  void registerEvents() override;

 private:
  void BuildLists(std::vector<std::shared_ptr<const VTablePopDialogEntry>> rows);
  void OnTriggerPopup(GameEvents::TriggerPopup& request);
  void Trigger(PopupCondition condition);
  bool SendEvent(const Define& candidate, PopupCondition condition);
  void OnDialogPopFinish(const std::string& dialogName);
  void OnOverrideFinishDialog(const GameEvents::PopupOverrideFinishDialog& request);
  void Done();
  std::vector<Define>* ListOf(PopupCondition condition);

  std::map<PopupCondition, std::vector<Define>> popups;
  std::shared_ptr<GameEvents::PopupArgs> _popupArgs;
  PopupCondition runningCondition = PopupCondition::NONE;
  GameEvents::PopupFinish runningCallback;
  int runningIndex = -1;
  bool someonePoped = false;
};
