// The tutorial's word guide on the crossword screen: the hand's path over the wheel (a repeated letter
// takes two wheel letters), a forced word without a hand, the pause while the player touches a
// highlight and the fresh start after a word that was not right, and the cells or wheel letters a
// step lifts, with the error lines of those that match nothing.
#include <gtest/gtest.h>

#include <set>

#include "crossword_fixture.h"
#include "engine/tween/tween.h"
#include "foundation/core/event_manager.h"
#include "puzzle/boosters/guide_hooks.h"
#include "scripted_ports.h"
#include "support/intro_steps.h"

namespace puzzle_test {
namespace {

class CrosswordGuideTest : public CrosswordScreenTest {
 protected:
  PuzzleGameDialog* Started(int level) {
    PuzzleGameDialog* d = Open(level);
    EXPECT_TRUE(d && RunUntil([&] { return d->Started(); }));
    return d;
  }
  static engine::Vector3 HandAt(PuzzleGameDialog& d) { return d.View()->guideHand->transform().Position(); }
  static engine::Vector3 CircleOf(const ChooseAreaLetter& l) { return l.imgCircle->transform().Position(); }
  static bool Near(engine::Vector3 a, engine::Vector3 b) {
    return std::abs(a.x - b.x) < 0.05f && std::abs(a.y - b.y) < 0.05f;
  }
  // The wheel letter, in the wheel's order, that shows `c` for the `nth` time.
  static ChooseAreaLetter* WheelLetter(PuzzleGameDialog& d, char c, int nth = 0) {
    for (ChooseAreaLetter* l : d.LettersInChoose())
      if (l->Content() == std::string(1, c) && nth-- == 0) return l;
    return nullptr;
  }
  float GroupAlpha(PuzzleGameDialog& d) { return d.View()->guideLines->GetComponent<engine::CanvasGroup>()->Alpha(); }

  ScriptedTutorial& tutorial_ = Plug<ScriptedTutorial>();
};

TEST_F(CrosswordGuideTest, TheHandVisitsTwoWheelLettersForARepeatedLetterAndLoopsFromTheFirst) {
  PuzzleGameDialog* d = Started(2);  // tea, eat, ate, tee on the wheel "teea" in some order
  ASSERT_NE(d, nullptr);
  VEventManager::Instance()->Send(GameEvents::ShowGuide::Create("TEE", false, true));
  ChooseAreaLetter* t = WheelLetter(*d, 't');
  ChooseAreaLetter* e1 = WheelLetter(*d, 'e', 0);
  ChooseAreaLetter* e2 = WheelLetter(*d, 'e', 1);
  ASSERT_TRUE(t && e1 && e2);
  EXPECT_TRUE(d->View()->guideLines->ActiveSelf());
  EXPECT_EQ(d->guideForceAnswer, "");
  // The sequence counts from the request's frame; the checks after the first fall at the end of a step.
  Frames(16);
  EXPECT_GT(GroupAlpha(*d), 0.1f);  // fading in over half a second
  EXPECT_LT(GroupAlpha(*d), 0.9f);
  EXPECT_TRUE(Near(HandAt(*d), CircleOf(*t)));
  Frames(16 + 64);
  EXPECT_TRUE(Near(HandAt(*d), CircleOf(*e1)));
  Frames(64);
  EXPECT_TRUE(Near(HandAt(*d), CircleOf(*e2)));
  Frames(32 + 8);  // faded out: the next loop starts again on the first letter
  EXPECT_TRUE(Near(HandAt(*d), CircleOf(*t)));
  EXPECT_TRUE(d->GuidePlaying());
  // Asked for highlights, a repeated character lifts the same wheel letter again.
  EXPECT_EQ(d->FindChooseLetters("tee"), (std::vector<ChooseAreaLetter*>{t, e1, e1}));
}

TEST_F(CrosswordGuideTest, TheWordComesFromTheRequestTheIntroWordOrTheShortestOpenAnswer) {
  PuzzleGameDialog* d = Started(1);  // cats, cast, sat
  ASSERT_NE(d, nullptr);
  // Forced without a hand: nothing shows, the word is the one the check insists on.
  d->ShowGuide("CATS", true, false);
  EXPECT_EQ(d->guideForceAnswer, "cats");
  EXPECT_FALSE(d->View()->guideLines->ActiveSelf());
  EXPECT_FALSE(d->GuideActionSeq().IsActive());
  d->HideGuide();
  EXPECT_EQ(d->guideForceAnswer, "");

  d->ShowGuide("", true, false);
  EXPECT_EQ(d->guideForceAnswer, "sat");
  d->UpdateIntroWord(d->Data()->Answers()[1]);
  EXPECT_TRUE(log_.Contains("[Guide] update intro word:cast ,and intro before is "));
  d->ShowGuide("", true, false);
  EXPECT_EQ(d->guideForceAnswer, "cast");

  // A word no answer spells shows nothing and forces nothing.
  d->HideGuide();
  d->ShowGuide("act", true, true);
  EXPECT_TRUE(log_.Contains("ShowGuide error,cant find the answer word:act"));
  EXPECT_EQ(d->guideForceAnswer, "");
  EXPECT_FALSE(d->View()->guideLines->ActiveSelf());
}

TEST_F(CrosswordGuideTest, ATouchOnAHighlightPausesTheHandAWrongWordStartsItAgainARightWordHidesIt) {
  PuzzleGameDialog* d = Started(1);
  ASSERT_NE(d, nullptr);
  d->ShowGuide("sat", false, true);
  Seconds(1.2);
  // A touch outside the highlights leaves the hand going.
  DragWord(*d, "tas");
  EXPECT_TRUE(d->GuidePlaying());
  EXPECT_EQ(tutorial_.pauses, 0);
  Seconds(0.5);  // the wrong word's reaction

  tutorial_.touchOnHighlight = true;
  std::vector<engine::Vector2> path = puzzle_testing::WheelDragPath(*d, *manager_->rootCanvas(), "tac");
  engine::Input::Get().QueuePointerDown(path.front());
  Frames(2);
  EXPECT_FALSE(d->GuidePlaying());
  EXPECT_TRUE(d->GuideActionSeq().IsActive());
  EXPECT_FALSE(d->View()->guideLines->ActiveSelf());
  EXPECT_EQ(tutorial_.pauses, 1);
  for (size_t i = 1; i < path.size(); ++i) {
    engine::Input::Get().QueuePointerMove(path[i]);
    Frames(1);
  }
  EXPECT_EQ(tutorial_.pauses, 1);  // paused once, however long the finger moves
  engine::Input::Get().QueuePointerUp(path.back());
  Frames(2);
  // "tac" is not an answer: the hand starts over from its first letter, the mask comes back.
  EXPECT_TRUE(d->GuidePlaying());
  EXPECT_TRUE(d->View()->guideLines->ActiveSelf());
  EXPECT_EQ(tutorial_.resumes, 1);
  EXPECT_LT(d->GuideActionSeq().Elapsed(), 0.1f);
  EXPECT_LT(GroupAlpha(*d), 0.2f);

  tutorial_.touchOnHighlight = false;
  Seconds(0.5);
  DragWord(*d, "sat");
  EXPECT_TRUE(Found(*d->Data(), "sat"));
  EXPECT_FALSE(d->GuideActionSeq().IsActive());
  EXPECT_FALSE(d->View()->guideLines->ActiveSelf());
  EXPECT_EQ(tutorial_.pauses, 2);  // hiding the guide hides the mask too
}

TEST_F(CrosswordGuideTest, HighlightsListTheCellsOrWheelLettersOfAStepAndLogWhatMatchesNothing) {
  PuzzleGameDialog* d = Started(1);  // cats, cast (the bonus word), sat; extra words act, acts, scat
  ASSERT_NE(d, nullptr);
  auto cellsOf = [&](const std::string& word) {
    std::vector<engine::RectTransform*> out;
    for (CrossAnswer* a : d->Data()->Answers())
      if (a->Content == word)
        for (LetterCell* c : a->Letters()) out.push_back(dynamic_cast<LetterView*>(c)->Rect());
    return out;
  };
  std::set<LetterCell*> board;
  for (CrossAnswer* a : d->Data()->Answers()) board.insert(a->Letters().begin(), a->Letters().end());
  const auto wheel = [&](const std::string& word) {
    std::vector<engine::RectTransform*> out;
    for (ChooseAreaLetter* l : d->FindChooseLetters(word)) out.push_back(l->trans());
    return out;
  };
  struct Case {
    const char* name;
    VIntroStep step;
    std::vector<engine::RectTransform*> expected;
    const char* param;  // the step's parameter afterwards
    std::vector<std::string> errors;
  };
  const std::vector<Case> cases = {
      {"answer", MaskStep("s1", MaskType::Letter, "cats"), cellsOf("cats"), "cats", {}},
      {"bonus trigger", MaskStep("s2", MaskType::Letter, "sat", IntroTrigger::FindBonusWord), cellsOf("cast"), "[bonus]", {}},
      // The first extra word is no answer of the board: nothing to lift, both lines logged.
      {"extra trigger",
       MaskStep("s3", MaskType::Letter, "sat", IntroTrigger::FindExtraWord),
       {},
       "[extra]",
       {"cant find word in level answers:act",
        "[Intro Error] the intro [s3] mask letter [[extra]] is cant find in this level"}},
      {"no such answer",
       MaskStep("s4", MaskType::Letter, "dog"),
       {},
       "dog",
       {"[Intro Error] the intro [s4] mask letter [dog] is cant find in this level"}},
      {"wheel letters", MaskStep("s5", MaskType::ChooseLetter, "tac"), wheel("tac"), "tac", {}},
      {"no wheel letter",
       MaskStep("s6", MaskType::ChooseLetter, "xyz"),
       {},
       "xyz",
       {"[Intro Error] the intro [s6] mask choose letter [xyz] is cant find in this level"}},
      {"no mask", MaskStep("s7", MaskType::Highlight, "cats"), {}, "cats", {}},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    EXPECT_EQ(d->FindHighlights(c.step), c.expected);
    EXPECT_EQ(c.step.MaskParam, c.param);
    for (const std::string& line : c.errors) EXPECT_TRUE(log_.Contains(line)) << line;
    if (c.errors.empty()) EXPECT_FALSE(log_.Contains("[Intro Error]"));
  }
  EXPECT_EQ(wheel("tac").size(), 3u);
  // An empty word lifts every cell of the board once.
  std::optional<std::vector<LetterCell*>> all = d->FindLetters("");
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(all->size(), board.size());
  EXPECT_EQ(std::set<LetterCell*>(all->begin(), all->end()), board);
}

TEST_F(CrosswordGuideTest, ASimulatedLineRunsThroughTheGivenPointsToTheFinger) {
  PuzzleGameDialog* d = Started(1);
  ASSERT_NE(d, nullptr);
  engine::Canvas& canvas = *manager_->rootCanvas();
  const std::vector<engine::Vector2> linked = {{-100, 0}, {0, 100}};
  std::vector<engine::Vector2> points = linked;
  const engine::Vector3 finger = d->View()->chooseLettersRoot->transform().TransformPoint({50, -60, 0});
  d->DrawSimulateLine(canvas, finger, points);
  EXPECT_EQ(points, linked);  // the finger's point is taken out again
  ASSERT_EQ(d->Line()->Points().size(), 3u);
  EXPECT_NEAR(d->Line()->Points()[2].x, 50, 0.5f);
  EXPECT_NEAR(d->Line()->Points()[2].y, -60, 0.5f);
}

}  // namespace
}  // namespace puzzle_test
