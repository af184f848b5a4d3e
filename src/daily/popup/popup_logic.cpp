/*
 * Runs pop-up candidates one after another for a moment of play. Trigger walks the list from
 * runningIndex until an owner answers yes, then returns and leaves the run waiting.
 * OnDialogPopFinish resumes it when the awaited dialog closes, and Done resets the state and
 * reports the end. One set of running fields serves all conditions, so there is a single run at a
 * time. The attempts left are stored in the lists and carry over from run to run.
 */
#include "daily/popup/popup_logic.h"

#include <algorithm>
#include <climits>
#include <mutex>

#include "engine/core/log.h"
#include "foundation/context/game_context.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "gamedata/tables/table_manager.h"
#include "ui/stack/ui_events.h"

namespace {

// One list per run (game context), so a blocker of an earlier run never answers for this one.
struct BlockPredicates {
  std::mutex lock;
  // Tokens grow and are not reused within a run, so a stale token cannot remove a later predicate.
  int nextToken = 1;
  std::vector<std::pair<int, std::function<bool()>>> list;
};

BlockPredicates& Blockers() { return KivSDK::GameContext::Current().Get<BlockPredicates>(); }

std::string CondName(PopupCondition condition) { return std::string(PopupConditionName(condition)); }

std::string OverrideLine(const GameEvents::PopupOverrideFinishDialog& e) {
  return "cond:" + CondName(e.condition) + " target:" + e.origin + " override:" + e.overrideName + " ";
}

}  // namespace

std::string VPopupLogic::Define::ToString() const {
  return name + " level:" + std::to_string(level) + " override" + overrideName.value_or("") +
         " remain:" + std::to_string(remain);
}

// Returns the token that RemoveShouldBlockPop needs. The predicate must stay callable until then,
// and a copy already taken by PopIsBlocked may still be called once after removal.
int VPopupLogic::AddShouldBlockPop(std::function<bool()> predicate) {
  BlockPredicates& b = Blockers();
  std::lock_guard<std::mutex> guard(b.lock);
  b.list.emplace_back(b.nextToken, std::move(predicate));
  return b.nextToken++;
}

void VPopupLogic::RemoveShouldBlockPop(int token) {
  BlockPredicates& b = Blockers();
  std::lock_guard<std::mutex> guard(b.lock);
  std::erase_if(b.list, [token](const auto& entry) { return entry.first == token; });
}

bool VPopupLogic::PopIsBlocked() {
  std::vector<std::function<bool()>> predicates;
  {
    BlockPredicates& b = Blockers();
    std::lock_guard<std::mutex> guard(b.lock);
    for (const auto& [token, predicate] : b.list) predicates.push_back(predicate);
  }
  // Called outside the lock, so a predicate may subscribe or unsubscribe.
  for (const std::function<bool()>& predicate : predicates)
    if (predicate && predicate()) return true;
  return false;
}

const std::vector<VPopupLogic::Define>* VPopupLogic::Candidates(PopupCondition condition) const {
  auto it = popups.find(condition);
  return it == popups.end() ? nullptr : &it->second;
}

std::vector<VPopupLogic::Define>* VPopupLogic::ListOf(PopupCondition condition) {
  auto it = popups.find(condition);
  return it == popups.end() ? nullptr : &it->second;
}

// The lists are built before the listeners are added, so a trigger finds them ready. The tables
// must be loaded by then.
void VPopupLogic::registerEvents() {
  BuildLists(VTableManager::Instance().GetPopDialog().entries());
  VGameEventComponent* events = GetEventComp();
  events->Listen<GameEvents::TriggerPopup>([this](GameEvents::TriggerPopup& e) { OnTriggerPopup(e); });
  events->Listen<VUIEvents::DialogPopFinish>(
      [this](VUIEvents::DialogPopFinish& e) { OnDialogPopFinish(e.dialogName); });
  events->Listen<GameEvents::PopupOverrideFinishDialog>(
      [this](GameEvents::PopupOverrideFinishDialog& e) { OnOverrideFinishDialog(e); });
}

// Takes the vector by value because it sorts its own copy. A row with an unknown condition or
// dialog is logged and left out, and the rest still load.
void VPopupLogic::BuildLists(std::vector<std::shared_ptr<const VTablePopDialogEntry>> rows) {
  // Stable, so rows of equal order keep their file order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a->DialogOrder < b->DialogOrder; });
  const auto& conditions = PopupConfig::PopupConditionMap();
  const PopupConfig::EventMap& events = PopupConfig::PopupEventMap();
  for (const auto& row : rows) {
    auto condition = conditions.find(row->Condition);
    if (condition == conditions.end()) {
      engine::Log::Error("popup condition not found for " + row->Condition);
      continue;
    }
    if (!events.contains(row->Dialog)) {
      engine::Log::Error("popup dialog not found for " + row->Dialog);
      continue;
    }
    // A CheckNum of 3 allows three questions; zero or less means practically no limit.
    const int tries = row->CheckNum > 0 ? row->CheckNum : INT_MAX;
    popups[condition->second].push_back(
        Define{.name = row->Dialog, .overrideName = std::nullopt, .level = row->Eat, .remain = tries});
  }
}

void VPopupLogic::OnTriggerPopup(GameEvents::TriggerPopup& request) {
  // A run still waiting is dropped without its callback or its end notice.
  _popupArgs = nullptr;
  runningCallback = request.onFinish;
  // A moment without candidates still finishes properly: Done calls the callback and sends the end
  // notice with this request's arguments.
  if (!ListOf(request.condition)) {
    runningCondition = request.condition;
    _popupArgs = request.popupArgs;
    Done();
    return;
  }
  someonePoped = false;
  runningIndex = 0;
  _popupArgs = request.popupArgs;
  Trigger(request.condition);
}

// Asks from runningIndex onward. Take A with level 0, B with level 2 and C with level 1: if A
// shows, its closing moves on to B, which is skipped because something popped, and then C is
// asked; C's closing ends the run. Had A declined, B would have been asked.
void VPopupLogic::Trigger(PopupCondition condition) {
  std::vector<Define>* list = ListOf(condition);
  while (true) {
    if (!list || runningIndex < 0 || runningIndex >= static_cast<int>(list->size())) {
      runningCondition = condition;
      Done();
      return;
    }
    // The reference stays valid during the question: an owner may set an override on this entry,
    // but that does not resize the list.
    Define& candidate = (*list)[runningIndex];
    // A skipped candidate loses no attempt, as the count drops further down.
    if ((candidate.level == 2 && someonePoped) || candidate.remain <= 0) {
      ++runningIndex;
      continue;
    }
    --candidate.remain;  // every question counts, answered yes or no
    engine::Log::Info("try to popup:" + candidate.name + ", " + CondName(condition));
    if (SendEvent(candidate, condition)) {
      // The position is kept as well, so the closing of this dialog finds the same candidate
      // again.
      runningCondition = condition;
      someonePoped = true;
      GetEventComp()->Send(GameEvents::DebugSetValue::Create(
          "pop dialog:", candidate.ToString() + ",condition:" + CondName(condition), false));
      return;
    }
    ++runningIndex;
  }
}

// The answer is read as soon as the listener returns, so an owner must set pop during the call; a
// later answer goes unseen.
bool VPopupLogic::SendEvent(const Define& candidate, PopupCondition condition) {
  std::shared_ptr<GameEvents::PopupEventBase> request = PopupConfig::NewRequest(candidate.name);
  if (!request) return false;
  // Cleared first, so an owner that stays silent counts as a no.
  request->pop = false;
  request->Dialog = candidate.name;
  request->condition = condition;
  request->args = _popupArgs;
  if (request->callback) {
    // The automatic listener of a registered dialog answers directly; the object goes back to its pool.
    std::function<void(GameEvents::PopupEventBase&)> listener = request->callback;
    listener(*request);
    VEventObjectPool::Instance().Free(request);
  } else {
    GetEventComp()->Send(request);
  }
  // Lets go of the shared arguments, so the request does not keep them alive after the question.
  request->args = nullptr;
  return request->pop;
}

// Hears of dialogs closing in general and reacts to the awaited one. If A is overridden by B,
// closing A changes nothing and closing B continues the run.
void VPopupLogic::OnDialogPopFinish(const std::string& dialogName) {
  std::vector<Define>* list = ListOf(runningCondition);
  // Between runs the index is -1, so closings are ignored here.
  if (!list || runningIndex < 0 || runningIndex >= static_cast<int>(list->size())) return;
  Define& candidate = (*list)[runningIndex];
  const std::string& awaited = candidate.overrideName ? *candidate.overrideName : candidate.name;
  if (dialogName != awaited) return;
  // An override lasts for one showing; the next time the candidate's own name is awaited again.
  if (candidate.overrideName) candidate.overrideName.reset();
  engine::Log::Info("popup go next:" + candidate.name + ", " + CondName(runningCondition));
  // Level 1 ends the run after its dialog closes, even when candidates remain.
  if (candidate.level == 1) {
    Done();
    return;
  }
  ++runningIndex;
  Trigger(runningCondition);
}

// Changes which closing the run waits for, not which dialog is shown. It can arrive while the
// owner is still being asked, since the entry is found by name and not by the running position.
void VPopupLogic::OnOverrideFinishDialog(const GameEvents::PopupOverrideFinishDialog& request) {
  std::vector<Define>* list = ListOf(request.condition);
  if (!list) {
    engine::Log::Error("fatal\uFF01PopupOverrideFinishDialog can not found cond:" + CondName(request.condition) +
                       " origin:" + request.origin + " override:" + request.overrideName);
    return;
  }
  auto found = std::find_if(list->begin(), list->end(), [&](const Define& d) { return d.name == request.origin; });
  if (found == list->end()) {
    engine::Log::Error("can not override target, " + OverrideLine(request));
    return;
  }
  found->overrideName = request.overrideName;
  engine::Log::Info("override target Dialog, " + OverrideLine(request));
}

void VPopupLogic::Done() {
  GameEvents::PopupFinish callback = std::move(runningCallback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  runningCallback = nullptr;
  const PopupCondition condition = runningCondition;
  // Taken before the callback, which may start the next run with arguments of its own.
  std::shared_ptr<GameEvents::PopupArgs> args = _popupArgs;
  // Reset before the callback: if that starts a new run, resetting afterwards would wipe the new
  // run's position.
  runningIndex = -1;
  runningCondition = PopupCondition::NONE;
  if (callback) callback(condition);
  // Sent after the callback, so a run started there that ends at once sends its own notice before
  // this one.
  GetEventComp()->Send(GameEvents::TriggerPopupDone::Create(condition, args));
}
