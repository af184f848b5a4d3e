// Reading the step file: shared trigger ids, every fault that skips a step or a trigger (and the log line
// naming it), the waiting time of a WaitForSeconds refresh, and an unreadable file.
#include <gtest/gtest.h>

#include <clocale>

#include "support/engine_fixture.h"
#include "tutorial/intro_configs.h"
#include "tutorial/intro_triggers.h"

namespace {

// Builds step files as text, parses them with VIntroConfigs::Parse and checks the resulting Steps
// and the warnings in log_. File supplies four triggers and Step a complete step that names three
// of them, so a case spells out just the field it is about. The table-driven cases clear log_
// before each row, because a line left by an earlier row could satisfy a later check. The last
// case edits a parsed list through the add and remove calls.
class IntroConfigsTest : public testing_support::EngineTest {};

// Triggers every case may name; each case adds one step.
std::string File(const std::string& steps, const std::string& extraTriggers = "") {
  // extraTriggers lands right after the "wait" entry, so a non-empty value must begin with a
  // comma. steps goes between the brackets as it is, so several steps must already be joined by
  // commas.
  return R"({"triggers": {
    "enter": {"class": "VLevelTrigger", "kind": "LevelEnter", "LevelId": 1, "Type": "Normal"},
    "none": {"class": "VIntroTriggerData", "kind": "None"},
    "button": {"class": "VIntroTriggerData", "kind": "ClickIntroButton"},
    "wait": {"class": "VCommonTrigger", "kind": "WaitForSeconds", "TriggerParam": "1.5"})" +
         extraTriggers + R"(},
    "steps": [)" + steps + "]}";
}

// extra also begins with a comma. It may name a trigger field a second time: with
// "RefreshTrigger": "w" the object holds the key twice, and the cases below rely on the later
// value winning.
std::string Step(const std::string& id, const std::string& extra = "") {
  return R"({"Id": ")" + id + R"(", "StartTrigger": "enter", "RefreshTrigger": "none", "FinishTrigger": "button")" +
         extra + "}";
}

TEST_F(IntroConfigsTest, StepsNamingOneTriggerShareOneRecord) {
  VIntroConfigs c = VIntroConfigs::Parse(File(Step("a") + "," + Step("b", R"(, "Type": 4, "Mask": "ChooseLetter",
      "MaskParam": "n", "ArrowDirections": ["Up_Right"], "ArrowOffsets": [[1, 2]], "NextStepId": "a",
      "SkipShowAnimationIfNotFirst": true)")));
  ASSERT_EQ(c.Steps.size(), 2u);
  // Compares the pointers, not the contents: two equal copies would fail here. The sharing matters
  // because a predicate set on the record then holds for both steps.
  EXPECT_EQ(c.Steps[0]->StartTrigger, c.Steps[1]->StartTrigger);
  // The step holds its trigger by the base type, so the level fields need a cast, which gives null
  // for a record of another class.
  const auto* level = dynamic_cast<const VLevelTrigger*>(c.Steps[0]->StartTrigger.get());
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->LevelId, 1);
  const VIntroStep& b = *c.Steps[1];
  EXPECT_EQ(b.Type, IntroType::AnimationButton);
  EXPECT_EQ(b.Mask, MaskType::ChooseLetter);
  EXPECT_EQ(b.ArrowDirections, std::vector<ArrowStyle>{ArrowStyle::Up_Right});
  EXPECT_EQ(b.ArrowOffsets.at(0)[1], 2.f);
  EXPECT_TRUE(b.SkipShowAnimationIfNotFirst);
  EXPECT_EQ(b.ToString(), "b start:LevelEnter refresh:None finish:ClickIntroButton");
  EXPECT_EQ(c.FindIndex("b"), 1);
  EXPECT_EQ(c.FindIndex("zz"), -1);
}

// Each row puts a faulty step before a good one, so it shows both the warning and that reading
// goes on after the fault.
TEST_F(IntroConfigsTest, AFaultySkipsItsStepWithALineNamingStepAndField) {
  struct Case {
    const char* name;
    std::string steps;
    std::string extraTriggers;
    std::string line;  // part of the warning
  };
  // In the three "odd" rows the fault is in the trigger. The trigger is dropped first, and the
  // step naming it then has no finish trigger to refer to, so it goes as well.
  const std::vector<Case> cases = {
      {"unknown field", Step("s", R"(, "Colour": 1)"), "", "skipped step s - Colour: unknown field"},
      {"wrong type", Step("s", R"(, "UseHand": 1)"), "", "skipped step s - UseHand: not true or false"},
      {"type 5", Step("s", R"(, "Type": 5)"), "", "skipped step s - Type: type 5 outside 0-4"},
      {"type -1", Step("s", R"(, "Type": -1)"), "", "skipped step s - Type: type -1 outside 0-4"},
      {"unknown mask", Step("s", R"(, "Mask": "Circle")"), "", "Mask: unknown mask"},
      {"missing reference", R"({"Id": "s", "StartTrigger": "gone", "RefreshTrigger": "none", "FinishTrigger": "button"})",
       "", "skipped step s - StartTrigger: no trigger \"gone\""},
      {"no refresh", R"({"Id": "s", "StartTrigger": "enter", "FinishTrigger": "button"})", "",
       "skipped step s - RefreshTrigger: missing"},
      {"repeated id", Step("s") + "," + Step("s"), "", "skipped step s - Id: repeated id"},
      {"unknown class", Step("s", R"(, "FinishTrigger": "odd")"), R"(, "odd": {"class": "VTimeTrigger", "kind": "None"})",
       "skipped trigger odd - class: unknown class"},
      {"unknown kind", Step("s", R"(, "FinishTrigger": "odd")"), R"(, "odd": {"class": "VCommonTrigger", "kind": "Tap"})",
       "skipped trigger odd - kind: unknown kind \"Tap\""},
      {"field of another class", Step("s", R"(, "FinishTrigger": "odd")"),
       R"(, "odd": {"class": "VCommonTrigger", "kind": "LevelEnter", "LevelId": 3})", "skipped trigger odd - LevelId"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    VIntroConfigs configs = VIntroConfigs::Parse(File(c.steps + "," + Step("kept"), c.extraTriggers));
    EXPECT_TRUE(log_.Contains(c.line)) << c.line;
    // The good step after the faulty one is read; a repeated id keeps the first.
    const size_t kept = std::string(c.name) == "repeated id" ? 2 : 1;
    // For the repeated id the list is s, s, kept: the second s goes and two remain. In the other
    // rows s itself goes and one remains.
    ASSERT_EQ(configs.Steps.size(), kept);
    EXPECT_EQ(configs.Steps.back()->Id, "kept");
  }
}

// A faulty wait costs the step its refresh, not its place in the list: the step stays and its
// refresh kind becomes None.
TEST_F(IntroConfigsTest, ABadWaitShowsAtOnceAndSecondsReadTheSameInEveryLocale) {
  const std::vector<std::pair<std::string, std::string>> refreshes = {
      {"text", R"({"class": "VCommonTrigger", "kind": "WaitForSeconds", "TriggerParam": "soon"})"},
      {"comma", R"({"class": "VCommonTrigger", "kind": "WaitForSeconds", "TriggerParam": "1,5"})"},
      {"not common", R"({"class": "VDialogTrigger", "kind": "WaitForSeconds"})"},
  };
  for (const auto& [name, trigger] : refreshes) {
    SCOPED_TRACE(name);
    log_.Clear();
    VIntroConfigs c = VIntroConfigs::Parse(File(Step("s", R"(, "RefreshTrigger": "w")"), R"(, "w": )" + trigger));
    ASSERT_EQ(c.Steps.size(), 1u);
    EXPECT_EQ(c.Steps[0]->RefreshKind(), IntroTrigger::None);
    EXPECT_TRUE(log_.Contains("step s RefreshTrigger: WaitForSeconds needs a VCommonTrigger"));
  }
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  // The text behind the returned pointer may be overwritten by the next setlocale call, so it is
  // copied before the locale changes.
  const std::string saved = before ? before : "C";
  // Where the locale is not installed the call fails and changes nothing, and the two checks run
  // under the previous locale.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a decimal comma where the machine has it
  EXPECT_EQ(ParseIntroSeconds("1.5"), 1.5f);
  EXPECT_EQ(ParseIntroSeconds("2"), 2.f);
  // The locale belongs to the whole process and would leak into later tests. The checks before
  // this line are EXPECT, not ASSERT, so a failure still reaches it.
  std::setlocale(LC_NUMERIC, saved.c_str());
  // The whole text has to be a finite number that is not negative: a unit at the end, a space in
  // front or a decimal comma rejects it instead of being cut off.
  for (const char* bad : {"", "1,5", "-1", "1.5s", "inf", "nan", " 1"}) EXPECT_FALSE(ParseIntroSeconds(bad)) << bad;
  VIntroConfigs good = VIntroConfigs::Parse(File(Step("s", R"(, "RefreshTrigger": "wait")")));
  ASSERT_EQ(good.Steps.size(), 1u);
  EXPECT_EQ(good.Steps[0]->RefreshKind(), IntroTrigger::WaitForSeconds);
}

TEST_F(IntroConfigsTest, AnUnreadableFileGivesNoSteps) {
  for (const char* text : {"", "{", R"({"steps": 3})", "[]", R"({"steps": []} x)"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(VIntroConfigs::Parse(text).Steps.empty());
  }
}

TEST_F(IntroConfigsTest, EditingKeepsTheListInRange) {
  VIntroConfigs c = VIntroConfigs::Parse(File(Step("a")));
  // The list grows from [a] to [a, new] here, then to [new, a, new] with the insert at 0. The
  // appended step starts with the default trigger, the inserted one with none.
  c.AddStep();
  EXPECT_EQ(c.Steps.back()->StartTrigger, c.DefaultTrigger);
  c.AddStepAt(0);
  EXPECT_EQ(c.Steps.front()->StartTrigger, nullptr);
  ASSERT_EQ(c.Steps.size(), 3u);
  // With three steps the last valid index is 2, so 3 is the first one outside: it is logged and
  // the list stays as it was.
  c.RemoveStepAt(3);
  EXPECT_TRUE(log_.Contains("Index out of range"));
  EXPECT_EQ(c.Steps.size(), 3u);
  c.RemoveStepAt(0);
  // Removes the last step. With the front one gone already, [a, new] becomes [a].
  c.RemoveStep();
  ASSERT_EQ(c.Steps.size(), 1u);
  EXPECT_EQ(c.Steps[0]->Id, "a");
}

}  // namespace
