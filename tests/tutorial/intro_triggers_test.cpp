// How each trigger record matches a notification's parameter, and a start predicate shared by the steps
// that name one trigger.
#include <gtest/gtest.h>

#include "intro_fixture.h"
#include "tutorial/intro_triggers.h"

namespace intro_test {
namespace {

using Level = VLevelTrigger::LevelType;

// Checks the trigger records one by one through IsTriggered, with tables of parameters, and then
// the same records through a running manager. The parameter is a variant that can hold nothing, a
// text or play data, so the tables also pass kinds a record cannot use. Start comes first in each
// case because it plugs in the manager, which step triggers ask for the running step. Steps naming
// one trigger share its record, and so also its start predicate.
TEST_F(IntroTest, LevelTriggersMatchTheLevelAndItsKindOfPlay) {
  Start(R"({"triggers": {}, "steps": []})");
  std::shared_ptr<GamePlayData> forbid = Play(5);
  // One entry is enough to make this level count as having forbidden words. The plain Play(5) has
  // none, which gives the "forbid 3" rows their opposite answers.
  forbid->Puzzle.InvalidLengthWords = {"ab"};
  struct Case {
    const char* name;
    Level type;
    int levelId;
    bool forbid3, weekend;
    IntroParam param;
    bool fires;
  };
  // A LevelId of 0 or below accepts any level. Normal covers newest and replayed levels but not
  // master ones, so master 5 fails even though the number fits. A text, nothing or a null pointer
  // gives a plain no.
  const std::vector<Case> cases = {
      {"any level, newest 3", Level::Normal, 0, false, false, Play(3), true},
      {"any level, negative id", Level::Normal, -1, false, false, Play(9), true},
      {"level 5, newest 5", Level::Normal, 5, false, false, Play(5), true},
      {"level 5, newest 6", Level::Normal, 5, false, false, Play(6), false},
      {"level 5, replay 5", Level::Normal, 5, false, false, Play(5, GameType::REPLAY), true},
      {"level 5, master 5", Level::Normal, 5, false, false, Play(5, GameType::MASTER), false},
      {"master, master 5", Level::Master, 0, false, false, Play(5, GameType::MASTER), true},
      {"daily, daily", Level::Daily, 0, false, false, Play(2, GameType::DAILY), true},
      {"daily, newest", Level::Daily, 0, false, false, Play(2), false},
      {"forbid 3, none forbidden", Level::Normal, 0, true, false, Play(5), false},
      {"forbid 3, forbidden", Level::Normal, 0, true, false, forbid, true},
      {"weekend activity: none runs", Level::Normal, 0, false, true, Play(5), false},
      {"a text", Level::Normal, 0, false, false, std::string("5"), false},
      {"nothing", Level::Normal, 0, false, false, std::monostate{}, false},
      {"null play data", Level::Normal, 0, false, false, std::shared_ptr<GamePlayData>(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record for each row, so no setting carries over from the row before.
    VLevelTrigger t;
    t.Type = c.type;
    t.LevelId = c.levelId;
    t.CheckForbid3 = c.forbid3;
    t.CheckWeekendActivity = c.weekend;
    EXPECT_EQ(t.IsTriggered(c.param), c.fires);
  }
}

TEST_F(IntroTest, TextTriggersCompareExactlyAndAPredicateDecidesAlone) {
  Start(R"({"triggers": {}, "steps": []})");
  VCommonTrigger any, decor;
  decor.TriggerParam = "decor";
  VDialogTrigger anyDialog, map;
  map.DialogName = "Main_Map_Dialog";
  struct Case {
    const char* name;
    // Held by reference because the records have different classes: a copy into the base type
    // would lose the derived part and its matching. The records are declared before the table and
    // outlive it.
    const VIntroTriggerData& trigger;
    IntroParam param;
    bool fires;
  };
  // An empty text accepts anything, even play data. A set text needs a text parameter that is
  // equal to the letter, so "Decor" does not match "decor".
  const std::vector<Case> cases = {
      {"empty text, nothing", any, std::monostate{}, true},
      {"empty text, play data", any, Play(1), true},
      {"decor, decor", decor, std::string("decor"), true},
      {"decor, Decor", decor, std::string("Decor"), false},
      {"decor, nothing", decor, std::monostate{}, false},
      {"decor, play data", decor, Play(1), false},
      {"any dialog", anyDialog, std::string("x"), true},
      {"map dialog, map", map, std::string("Main_Map_Dialog"), true},
      {"map dialog, other", map, std::string("Main_Shop_Dialog"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.trigger.IsTriggered(c.param), c.fires);
  }
  // Accepts just the empty parameter, the opposite of what the text would do, so the two checks
  // below show which of them decides.
  decor.StartPredicator = [](const IntroParam& p) { return std::holds_alternative<std::monostate>(p); };
  EXPECT_TRUE(decor.IsTriggered(std::monostate{}));
  EXPECT_FALSE(decor.IsTriggered(std::string("decor")));  // the text no longer counts
  // Clearing the predicate brings the text comparison back, since TriggerParam was never changed.
  decor.StartPredicator = nullptr;
  EXPECT_TRUE(decor.IsTriggered(std::string("decor")));
}

// Both steps share "enter", so one notification queues both. They differ in how they end: step5 by
// its own target button, step23 by the got-it button.
constexpr const char* kStepFile = R"({
  "triggers": {
    "enter": {"class": "VCommonTrigger", "kind": "LevelEnterComplete"},
    "button": {"class": "VCommonTrigger", "kind": "ClickIntroButton"},
    "none": {"class": "VIntroTriggerData", "kind": "None"},
    "this_step": {"class": "VStepTrigger", "kind": "ClickTargetButton"}
  },
  "steps": [
    {"Id": "step5", "StartTrigger": "enter", "RefreshTrigger": "none", "FinishTrigger": "this_step"},
    {"Id": "step23", "StartTrigger": "enter", "RefreshTrigger": "none", "FinishTrigger": "button"}
  ]
})";

TEST_F(IntroTest, AStepTriggerNamesTheRunningStep) {
  VIntroManager& m = Start(kStepFile);
  VStepTrigger t;
  EXPECT_FALSE(t.IsTriggered(std::string("step5")));  // nothing runs
  // Nothing and an empty text name no step, so they are accepted even while none runs.
  EXPECT_TRUE(t.IsTriggered(std::monostate{}));
  EXPECT_TRUE(t.IsTriggered(std::string()));
  m.TriggerIntro(IntroTrigger::LevelEnterComplete, Play(1));
  ASSERT_TRUE(m.IsIntroRuning("step5"));
  EXPECT_TRUE(t.IsTriggered(std::string("step5")));
  EXPECT_FALSE(t.IsTriggered(std::string("step23")));
  // A target button bound to another step leaves the running one alone.
  m.TriggerIntro(IntroTrigger::ClickTargetButton, std::string("step23"));
  EXPECT_TRUE(m.IsIntroRuning("step5"));
  // The name now fits the running step, so step5 ends and the queue goes on to step23.
  m.TriggerIntro(IntroTrigger::ClickTargetButton, std::string("step5"));
  EXPECT_TRUE(m.IsIntroRuning("step23"));  // queued with step5 by the same entry
}

TEST_F(IntroTest, APredicateSetThroughOneStepHoldsForEveryStepSharingTheTrigger) {
  VIntroManager& m = Start(kStepFile);
  // The step is looked up among those that start on the given kind. True means it was found and
  // the predicate was set.
  EXPECT_TRUE(m.SetTriggerStartPredicator(IntroTrigger::LevelEnterComplete, "step23",
                                          [](const IntroParam&) { return false; }));
  EXPECT_FALSE(m.SetTriggerStartPredicator(IntroTrigger::LevelEnter, "step23", nullptr));  // no such list
  EXPECT_FALSE(m.SetTriggerStartPredicator(IntroTrigger::LevelEnterComplete, "step99", nullptr));
  m.TriggerIntro(IntroTrigger::LevelEnterComplete, Play(1));
  EXPECT_FALSE(m.IsRuning());  // step5 shares the record: it says no too
  // Clearing it through step5 also lifts the refusal that was set through step23, because there is
  // one record behind both.
  m.SetTriggerStartPredicator(IntroTrigger::LevelEnterComplete, "step5", nullptr);
  m.TriggerIntro(IntroTrigger::LevelEnterComplete, Play(1));
  EXPECT_TRUE(m.IsIntroRuning("step5"));
}

}  // namespace
}  // namespace intro_test
