// The pop-up scheduler against a "pop_dialog" fixture and fake owners: the ask order, the Eat and
// CheckNum rules, overrides, abandoned runs and moments without a list. Dialog closings are the stack's
// DialogPopFinish notices.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "daily/popup/popup_logic.h"
#include "engine/core/game_object.h"
#include "foundation/core/event_manager.h"
#include "gamedata/tables/table_manager.h"
#include "support/engine_fixture.h"
#include "ui/dialogs/ui_components.h"
#include "ui/stack/ui_events.h"

namespace {

const std::string P = "Main_Package_Dialog";
const std::string R = "Main_Rate_Dialog";
const std::string A = "Main_Account_Dialog";
const std::string S = "Main_Share_Reward_Dialog";
// The last two are never rows in these fixtures; they are the dialogs that overrides move the wait
// to.
const std::string FEEDBACK = "Main_Feedback_Dialog";
const std::string PURCHASE = "Main_Purchase_Success_Dialog";

// One line of the fixture table. The defaults give a row that neither ends a run nor is skipped in
// one, and that may be asked without limit.
struct Row {
  std::string dialog;
  std::string condition;
  int eat = 0;
  int order = 0;
  int checkNum = 0;
};

// Builds the tab-separated text the table loader reads, with ids counted from 1 in the order
// given. A first row {R, "map_in", 1, 2} becomes id 1, the note "row 1", the dialog, the moment,
// then 1, 2 and 0. File order matters, because it decides between rows of equal DialogOrder.
std::string Table(const std::vector<Row>& rows) {
  std::string text;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    text += std::to_string(i + 1) + "\trow " + std::to_string(i + 1) + "\t" + r.dialog + "\t" + r.condition + "\t" +
            std::to_string(r.eat) + "\t" + std::to_string(r.order) + "\t" + std::to_string(r.checkNum) + "\n";
  }
  return text;
}

// Looks the name up in the scheduler's own map, so steps use the same words as the table. An
// unknown name gives NONE and no failure here, so a misspelt moment shows up only as a journal
// that differs.
PopupCondition ConditionOf(const std::string& name) {
  auto it = PopupConfig::PopupConditionMap().find(name);
  return it == PopupConfig::PopupConditionMap().end() ? PopupCondition::NONE : it->second;
}

// Fake owners and an end listener write into one journal, together with the steps that set them
// off. Since sending is synchronous, the journal shows which step caused which ask or end, and in
// what order.
class PopupLogicTest : public testing_support::EngineTest {
 protected:
  void Start(const std::vector<Row>& rows) {
    ui::InitUiFramework();  // the registry's automatic listeners, entered before the scheduler exists
    // The rows go in before the component is created, because the scheduler makes its candidate
    // lists from the loaded table.
    VTableManager::Instance().LoadOneTable("pop_dialog", Table(rows));
    logic = engine::GameObject::Create("VPopupLogic")->AddComponent<VPopupLogic>();
    VEventManager* bus = VEventManager::Instance();
    // The handles are kept in the fixture because the lambdas use its members. The request types
    // differ, but all go to the same Answer, which tells them apart by the dialog name they carry.
    listeners = {
        bus->Listen<GameEvents::PopPack>([this](GameEvents::PopPack& e) { Answer(e); }),
        bus->Listen<GameEvents::PopRating>([this](GameEvents::PopRating& e) { Answer(e); }),
        bus->Listen<GameEvents::PopFBGuide>([this](GameEvents::PopFBGuide& e) { Answer(e); }),
        bus->Listen<GameEvents::PopShareRwd>([this](GameEvents::PopShareRwd& e) { Answer(e); }),
        bus->Listen<GameEvents::PopNotification>([this](GameEvents::PopNotification& e) { Answer(e); }),
        bus->Listen<GameEvents::TriggerPopupDone>([this](GameEvents::TriggerPopupDone& e) {
          journal.push_back("done " + std::string(PopupConditionName(e.condition)));
          doneArgs.push_back(e.popupArgs);
        }),
    };
  }
  // Plays the owner of whichever dialog is asked for. Each ask is recorded, also when the answer
  // is no. A no is simply leaving the status alone, and the scheduler then goes on to its next
  // candidate.
  void Answer(GameEvents::PopupEventBase& request) {
    journal.push_back("ask " + request.Dialog);
    seenArgs.push_back(request.args);
    if (yes.contains(request.Dialog)) request.setPopStatus(true);
  }
  // Sends a request whose callback writes "finish", while the bus listener writes "done". The two
  // words let the cases check that the callback comes before the end notice.
  void Trigger(PopupCondition condition, std::shared_ptr<GameEvents::PopupArgs> args = nullptr) {
    auto finish = [this](PopupCondition c) { journal.push_back("finish " + std::string(PopupConditionName(c))); };
    VEventManager::Instance()->Send(GameEvents::TriggerPopup::Create(condition, std::move(args), finish));
  }
  // "trigger map_in", "close Main_Rate_Dialog", "override map_in Main_Rate_Dialog Main_Feedback_Dialog"
  void Step(const std::string& step) {
    // Written before anything is sent, so that all the step causes lands after it in the journal.
    journal.push_back("> " + step);
    std::istringstream words(step);
    // Words a step does not have stay empty: "trigger map_in" fills only verb and a. Dialog names
    // must therefore hold no spaces.
    std::string verb, a, b, c;
    words >> verb >> a >> b >> c;
    VEventManager* bus = VEventManager::Instance();
    if (verb == "trigger") Trigger(ConditionOf(a));
    else if (verb == "close") bus->Send(VUIEvents::DialogPopFinish::Create(a));
    else if (verb == "override") bus->Send(GameEvents::PopupOverrideFinishDialog::Create(ConditionOf(a), b, c));
    else ADD_FAILURE() << "unknown step " << step;
  }

  VPopupLogic* logic = nullptr;
  // Dialogs whose fake owner says it has shown. The set is read at each ask, so a dialog in it
  // shows again in later runs of the same case.
  std::set<std::string> yes;
  std::vector<std::string> journal;
  // One entry for each ask and one for each end, kept as shared pointers so that a test can check
  // for the very same object rather than equal contents.
  std::vector<std::shared_ptr<GameEvents::PopupArgs>> seenArgs, doneArgs;
  std::vector<std::shared_ptr<VEventListener>> listeners;
};

struct RunCase {
  const char* name;
  std::vector<Row> rows;
  std::set<std::string> yes;
  std::vector<std::string> steps;
  std::vector<std::string> journal;  // the steps ("> ...") among what they caused
  std::vector<std::string> logs = {};
};

TEST_F(PopupLogicTest, RunRules) {
  // Two cases are easier to follow traced. In "Eat 2", R has CheckNum 1: run one asks it, it
  // shows, so A is skipped; in run two R has no try left, nothing has popped, and A is asked. In
  // the feedback case, closing R does not continue the run, since the wait has moved to FEEDBACK;
  // in the second run the override is gone and closing R is enough.
  const std::vector<RunCase> cases = {
      {"ask order is the DialogOrder, equal orders keep the file order",
       {{S, "map_in", 0, 3}, {R, "map_in", 0, 1}, {A, "map_in", 0, 2}, {P, "map_in", 0, 2}},
       {},
       {"trigger map_in"},
       {"> trigger map_in", "ask " + R, "ask " + A, "ask " + P, "ask " + S, "finish MAP_DIALOG", "done MAP_DIALOG"}},
      {"a shown dialog holds the run until it closes; other closings are ignored",
       {{R, "map_in", 0, 1}, {A, "map_in", 0, 2}},
       {R},
       {"trigger map_in", "close " + A, "close " + R},
       {"> trigger map_in", "ask " + R, "> close " + A, "> close " + R, "ask " + A, "finish MAP_DIALOG",
        "done MAP_DIALOG"}},
      {"Eat 1 ends the run when its dialog closes",
       {{R, "map_in", 1, 1}, {A, "map_in", 0, 2}},
       {R},
       {"trigger map_in", "close " + R},
       {"> trigger map_in", "ask " + R, "> close " + R, "finish MAP_DIALOG", "done MAP_DIALOG"}},
      {"Eat 1 that does not show lets the run go on",
       {{R, "map_in", 1, 1}, {A, "map_in", 0, 2}},
       {},
       {"trigger map_in"},
       {"> trigger map_in", "ask " + R, "ask " + A, "finish MAP_DIALOG", "done MAP_DIALOG"}},
      {"Eat 2 is skipped after a pop and asked while nothing popped; a shown ask uses up a try",
       {{R, "map_in", 0, 1, 1}, {A, "map_in", 2, 2}, {S, "map_in", 0, 3}},
       {R},
       {"trigger map_in", "close " + R, "trigger map_in"},
       {"> trigger map_in", "ask " + R, "> close " + R, "ask " + S, "finish MAP_DIALOG", "done MAP_DIALOG",
        "> trigger map_in", "ask " + A, "ask " + S, "finish MAP_DIALOG", "done MAP_DIALOG"}},
      {"CheckNum 2 asks on two runs; 0 and -1 on every run",
       {{R, "map_in", 0, 1, 2}, {A, "map_in", 0, 2, 0}, {S, "map_in", 0, 3, -1}},
       {},
       {"trigger map_in", "trigger map_in", "trigger map_in"},
       {"> trigger map_in", "ask " + R, "ask " + A, "ask " + S, "finish MAP_DIALOG", "done MAP_DIALOG",
        "> trigger map_in", "ask " + R, "ask " + A, "ask " + S, "finish MAP_DIALOG", "done MAP_DIALOG",
        "> trigger map_in", "ask " + A, "ask " + S, "finish MAP_DIALOG", "done MAP_DIALOG"}},
      {"an override moves the wait (a low rating opens feedback) and is cleared once it matched",
       {{R, "map_in", 0, 1}, {A, "map_in", 0, 2}},
       {R},
       {"trigger map_in", "override map_in " + R + " " + FEEDBACK, "close " + R, "close " + FEEDBACK,
        "trigger map_in", "close " + R},
       {"> trigger map_in", "ask " + R, "> override map_in " + R + " " + FEEDBACK, "> close " + R,
        "> close " + FEEDBACK, "ask " + A, "finish MAP_DIALOG", "done MAP_DIALOG", "> trigger map_in", "ask " + R,
        "> close " + R, "ask " + A, "finish MAP_DIALOG", "done MAP_DIALOG"}},
      {"an override for a candidate not awaited sticks until it shows (a purchase in a pack offer)",
       {{R, "map_in", 0, 1}, {P, "map_in", 0, 2}},
       {R, P},
       {"override map_in " + P + " " + PURCHASE, "trigger map_in", "close " + R, "close " + P, "close " + PURCHASE},
       {"> override map_in " + P + " " + PURCHASE, "> trigger map_in", "ask " + R, "> close " + R, "ask " + P,
        "> close " + P, "> close " + PURCHASE, "finish MAP_DIALOG", "done MAP_DIALOG"}},
      {"a new request abandons a waiting run: no callback, no end, its dialog's closing is ignored",
       {{R, "map_in", 0, 1}, {A, "game_in", 0, 1}},
       {R, A},
       {"trigger map_in", "trigger game_in", "close " + R, "close " + A},
       {"> trigger map_in", "ask " + R, "> trigger game_in", "ask " + A, "> close " + R, "> close " + A,
        "finish GAME_DIALOG", "done GAME_DIALOG"}},
      {"a moment without a list ends at once; pregame_close rows are built but nobody asks for them",
       {{R, "map_in", 0, 1}, {P, "pregame_close", 1, 1}},
       {R},
       {"trigger level_pass"},
       {"> trigger level_pass", "finish GAME_CLEAR_DIALOG", "done GAME_CLEAR_DIALOG"}},
      {"rows whose moment or dialog has no map entry are left out",
       {{R, "map_out", 0, 1}, {"Main_Missing_Dialog", "map_in", 0, 2}, {A, "map_in", 0, 3}},
       {},
       {"trigger map_in"},
       {"> trigger map_in", "ask " + A, "finish MAP_DIALOG", "done MAP_DIALOG"},
       {"popup condition not found for map_out", "popup dialog not found for Main_Missing_Dialog"}},
      {"a registered dialog's automatic listener answers without the bus; not due counts as not shown",
       {{"Main_Comeback_Reward_Dialog", "game_in", 1, 1}, {R, "game_in", 0, 2}},
       {"Main_Comeback_Reward_Dialog"},
       {"trigger game_in"},
       {"> trigger game_in", "ask " + R, "finish GAME_DIALOG", "done GAME_DIALOG"},
       {"try to popup:Main_Comeback_Reward_Dialog, GAME_DIALOG"}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture object, so the engine, log and journal start afresh for each.
    // Otherwise a log line left by an earlier case could satisfy a later one.
    Restart();
    log_.Clear();
    journal.clear();
    yes = c.yes;
    Start(c.rows);
    for (const std::string& step : c.steps) Step(step);
    // The whole journal is compared, so an extra ask, a missing end and a wrong order all fail.
    // The log lines below need only be present; others do not matter.
    EXPECT_EQ(journal, c.journal);
    for (const std::string& line : c.logs) EXPECT_TRUE(log_.Contains(line)) << line;
    // The handles are let go before the next case restarts the engine; Start then fills the list
    // anew.
    listeners.clear();
  }
}

TEST_F(PopupLogicTest, ShippedRowsAreAllCandidatesAndTheirUnansweredOwnersShowNothing) {
  ui::InitUiFramework();
  ASSERT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
  logic = engine::GameObject::Create("VPopupLogic")->AddComponent<VPopupLogic>();
  EXPECT_FALSE(log_.Contains("popup dialog not found")) << "the automatic listeners are registered first";
  ASSERT_NE(logic->Candidates(PopupCondition::MAP_DIALOG), nullptr);
  std::vector<std::string> names;
  // Names are collected in candidate order, which is the order of asking. The account dialog comes
  // out at index 3, which the last check of this test relies on.
  for (const VPopupLogic::Define& d : *logic->Candidates(PopupCondition::MAP_DIALOG)) names.push_back(d.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Main_Beginner_Box_Dialog", P, R, A, S, "Main_Notification_Dialog"}));
  ASSERT_NE(logic->Candidates(PopupCondition::PREGAME_CLOSE), nullptr);
  // A moment without rows has no list at all, so callers get null rather than an empty list and
  // must check for it.
  EXPECT_EQ(logic->Candidates(PopupCondition::GAME_CLEAR_DIALOG), nullptr);

  std::vector<std::string> done;
  auto heard = VEventManager::Instance()->Listen<GameEvents::TriggerPopupDone>(
      [&done](GameEvents::TriggerPopupDone& e) { done.push_back(std::string(PopupConditionName(e.condition))); });
  // No fake owner is listening, so no candidate shows and the run goes through the whole list
  // inside this one Send. That is why the end can be checked on the next line.
  VEventManager::Instance()->Send(GameEvents::TriggerPopup::Create(PopupCondition::MAP_DIALOG));
  EXPECT_EQ(done, (std::vector<std::string>{"MAP_DIALOG"}));
  // An index of -1 means that no run is waiting.
  EXPECT_EQ(logic->RunningIndex(), -1);
  // The try is used up by asking, even though the dialog did not show: 1 - 1 = 0.
  EXPECT_EQ(logic->Candidates(PopupCondition::MAP_DIALOG)->at(3).remain, 0) << "CheckNum 1, asked once";
}

TEST_F(PopupLogicTest, OwnersSeeTheRunsArgumentsAndTheEndCarriesThemEvenWhenTheCallbackStartsAnotherRun) {
  yes = {R};
  Start({{R, "map_in", 0, 1}});
  // Two separate objects, so the pointer checks below can tell which run's arguments arrived.
  auto first = std::make_shared<GameEvents::MapDialogPopupArgs>();
  auto second = std::make_shared<GameEvents::MapDialogPopupArgs>();
  second->fromClosePreGame = true;
  std::vector<std::string> debug;
  auto panel = VEventManager::Instance()->Listen<GameEvents::DebugSetValue>(
      [&debug](GameEvents::DebugSetValue& e) { debug.push_back(e.key + e.value + (e.print ? " printed" : "")); });

  Trigger(PopupCondition::MAP_DIALOG, first);
  ASSERT_EQ(seenArgs.size(), 1u);
  EXPECT_EQ(seenArgs[0], first);
  // CheckNum 0 counts as the largest int, so one ask leaves 2147483647 - 1 = 2147483646. The gap
  // after "override" is the empty override name, and the missing " printed" shows that the print
  // flag was off.
  EXPECT_EQ(debug, (std::vector<std::string>{"pop dialog:" + R +
                                             " level:0 override remain:2147483646,condition:MAP_DIALOG"}));

  // The first run's callback asks for a run of a moment without a list, which ends inside it.
  auto startAnother = [second](PopupCondition) {
    // This moment has no list, so its run begins and ends within the Send, while the outer run is
    // still finishing.
    VEventManager::Instance()->Send(GameEvents::TriggerPopup::Create(PopupCondition::GAME_CLEAR_DIALOG, second));
  };
  // The run from the first Trigger is still waiting for R. This request abandons it, asks R again
  // and waits with startAnother as its callback.
  VEventManager::Instance()->Send(GameEvents::TriggerPopup::Create(PopupCondition::MAP_DIALOG, first, startAnother));
  // Clears what the two requests recorded, so that only the effects of the closing are checked.
  doneArgs.clear();
  journal.clear();
  Step("close " + R);
  // The callback runs before the outer end is sent, so the inner run's end comes first and takes
  // index 0 in doneArgs. There is no "finish" line because startAnother writes none. If the outer
  // run read its arguments after the callback, the inner run could have replaced them.
  EXPECT_EQ(journal, (std::vector<std::string>{"> close " + R, "done GAME_CLEAR_DIALOG", "done MAP_DIALOG"}));
  ASSERT_EQ(doneArgs.size(), 2u);
  EXPECT_EQ(doneArgs[0], second);
  EXPECT_EQ(doneArgs[1], first) << "the arguments are taken before the callback runs";
}

TEST_F(PopupLogicTest, OverridesThatFindNoCandidateChangeNothing) {
  yes = {R};
  Start({{R, "map_in", 0, 1}, {A, "map_in", 0, 2}});
  // The two overrides fail in different ways: this moment has no list at all, while the next one
  // has a list, R and A, without the dialog named. Each way logs its own message.
  Step("override level_pass " + R + " " + FEEDBACK);
  Step("override map_in " + P + " " + PURCHASE);
  // The escape is the full-width exclamation mark, which the logged text contains; an ordinary one
  // would not match.
  EXPECT_TRUE(log_.Contains("fatal\uFF01PopupOverrideFinishDialog can not found cond:GAME_CLEAR_DIALOG origin:" + R +
                            " override:" + FEEDBACK));
  EXPECT_TRUE(log_.Contains("can not override target, cond:MAP_DIALOG target:" + P + " override:" + PURCHASE + " "));
  Step("trigger map_in");
  Step("close " + R);
  // Closing R alone ends the run. Had an override for R been stored, the run would still wait for
  // FEEDBACK and the last entry would be the "> close" step.
  EXPECT_EQ(journal.back(), "done MAP_DIALOG");
}

TEST_F(PopupLogicTest, BlockingPredicatesAnswerInOrderAndGoWhenRemoved) {
  EXPECT_FALSE(VPopupLogic::PopIsBlocked());
  int asked = 0;
  // The comma expression counts the call and then answers false, so the count shows whether this
  // predicate was asked at all.
  const int no = VPopupLogic::AddShouldBlockPop([&asked] { return ++asked, false; });
  const int blocking = VPopupLogic::AddShouldBlockPop([] { return true; });
  EXPECT_TRUE(VPopupLogic::PopIsBlocked());
  // The first predicate was asked before the second one blocked. Were they asked in reverse,
  // stopping at the first yes, the count would still be 0.
  EXPECT_EQ(asked, 1);
  VPopupLogic::RemoveShouldBlockPop(blocking);
  EXPECT_FALSE(VPopupLogic::PopIsBlocked());
  // The predicates are held outside any scheduler object, and this one refers to the local
  // counter, so it must be removed before the test returns.
  VPopupLogic::RemoveShouldBlockPop(no);
}

}  // namespace
