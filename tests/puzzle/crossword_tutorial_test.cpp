// What the crossword screen tells the tutorial: a right word, an extra word while its step is still to
// come, a forced word linked again, and the steps a booster's first use finishes.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "booster_fixture.h"

namespace puzzle_test {
namespace {

using CrosswordTutorialTest = BoosterScreenTest;

TEST_F(CrosswordTutorialTest, TheScreenTellsTheTutorialItsWordsAndFinishesTheStepsItsBoostersTeach) {
  world_.player.level = 5;
  world_.player.items = {{ItemType::RANDOM_HINT, 5}};
  ScriptedTutorial& tutorial = Plug<ScriptedTutorial>();
  PuzzleGameDialog* d = Open(1);  // cats, cast, sat; extra words act, acts, scat
  ASSERT_NE(d, nullptr);
  struct Case {
    const char* name;
    std::set<std::string> open;
    std::function<void()> act;
    IntroTrigger kind;
    std::vector<std::string> heard;
    std::vector<std::string> finished;
  };
  const std::vector<Case> cases = {
      {"a right word", {}, [&] { DragWord(*d, "sat"); }, IntroTrigger::FindRightWord, {"sat"}, {}},
      {"an extra word before its step", {"step29"}, [&] { d->CheckResult("act"); }, IntroTrigger::FindExtraWord, {"act"}, {}},
      {"an extra word after its step", {}, [&] { d->CheckResult("acts"); }, IntroTrigger::FindExtraWord, {}, {}},
      {"the forced word linked again",
       {},
       [&] {
         d->ShowGuide("sat", true, false);
         d->CheckResult("sat");
         d->HideGuide();
       },
       IntroTrigger::FindRightWord,
       {"sat"},
       {}},
      {"the first random hint", {"step3"}, [&] { d->OnRandomHint(0, nullptr); }, IntroTrigger::None, {}, {"step3"}},
      {"a shuffle once the step is done", {}, [&] { d->OnShuffle(); }, IntroTrigger::None, {}, {}},
      {"the first shuffle", {"step3"}, [&] { d->OnShuffle(); }, IntroTrigger::None, {}, {"step3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tutorial.heard.triggers.clear();
    tutorial.finished.clear();
    tutorial.open = c.open;
    c.act();
    Seconds(1.5);
    if (c.kind != IntroTrigger::None) EXPECT_EQ(tutorial.heard.Heard(c.kind), c.heard);
    EXPECT_EQ(tutorial.finished, c.finished);
  }
}

}  // namespace
}  // namespace puzzle_test
