/*
 * Checks how a linked word is judged and how touch locks are counted. The word tests play a
 * fixture level and pass a word to CheckLinkedWord, which returns a result and reports its effects
 * through a hooks object. One of them first obtains its words by dragging over a real letter
 * wheel. The lock test runs a table of steps on a single lock, so a step starts from the count the
 * previous one left.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "foundation/core/event_manager.h"
#include "puzzle/model/game_events.h"
#include "puzzle/screen/letter_wheel.h"
#include "puzzle/screen/touch_lock.h"
#include "puzzle/screen/word_check.h"
#include "puzzle_fakes.h"
#include "support/engine_fixture.h"
#include "support/fake_ports.h"

namespace {

using puzzle_test::PuzzleWorld;

// Records what the word check asks for instead of doing it. Calls share one list so that a test
// can compare their order; tips and the dirty count are kept apart, so they don't disturb that
// comparison.
struct RecordingHooks : WordCheckHooks {
  std::vector<std::string> calls;
  std::vector<std::string> tips;
  int dirty = 0;
  void ClearLinked() override { calls.push_back("clear"); }
  void ProcessRightAnswer(CrossAnswer& a) override { calls.push_back("right " + a.Content); }
  void ProcessWrongAnswer() override { calls.push_back("wrong"); }
  void ProcessExtraAnswer(const std::string& w) override { calls.push_back("extra " + w); }
  void ProcessDuplicateExtraAnswer() override { calls.push_back("dup extra"); }
  void ShakeExtraButton() override { calls.push_back("shake"); }
  void ShowTip(const std::string& id, int) override { tips.push_back(id); }
  void MarkDirty() override { ++dirty; }
};

class WordCheckTest : public testing_support::EngineTest {
 protected:
  // Drags across the wheel as a finger would: onto each letter of `word` in turn through points between them.
  static std::string Drag(LetterWheel& wheel, const std::string& word) {
    engine::Vector2 at{};
    bool down = false;
    std::vector<bool> used(wheel.Letters().size());
    for (char c : word) {
      size_t slot = 0;
      while (slot < used.size() && (used[slot] || wheel.Letters()[slot].content[0] != c)) ++slot;
      // A slot serves one letter of the word, so a doubled letter needs two slots. When none is
      // left the empty result makes the caller's comparison fail.
      if (slot == used.size()) return "";
      used[slot] = true;
      const engine::Vector2 target = wheel.Letters()[slot].pos;
      // The first letter is a single touch right on the target, since the factor is 1/1 and the
      // zero start point is never sent. Later letters take 12 points, the last of them exactly on
      // the target.
      const int steps = down ? 12 : 1;
      for (int i = 1; i <= steps; ++i) wheel.OnTouch(engine::Vector2::Lerp(at, target, static_cast<float>(i) / steps));
      at = target;
      down = true;
    }
    // The word is read before the link is cleared, and clearing leaves the wheel ready for the
    // next drag.
    std::string linked = wheel.LinkedWord();
    wheel.ClearLinked();
    return linked;
  }

  // The data folder belongs to the base class, so it exists before this member is built from it.
  PuzzleWorld world{dataDir_.Path().string()};
  RecordingHooks hooks;
};

TEST_F(WordCheckTest, ADragPerAnswerFillsTheBoard) {
  for (int level : {1, 3, 4, 5}) {  // level 2 of the fixture lists an answer among its extra words
    auto data = world.Play(level);
    LetterWheel wheel;
    wheel.Build(data->Puzzle.AllLetter(level));
    for (const std::string& answer : data->Puzzle.Answer) {
      const std::string linked = Drag(wheel, answer);
      // Stops the test here, so a drag that went wrong isn't reported as a wrong judgement.
      ASSERT_EQ(linked, answer) << "level " << level;
      EXPECT_EQ(CheckLinkedWord(*data, linked, "", hooks), LinkResult::RIGHT) << answer;
    }
    for (LetterCell* cell : data->allLetters) EXPECT_FALSE(cell->IsHide()) << "level " << level;
    EXPECT_EQ(data->FoundWords().size(), data->Puzzle.Answer.size());
  }
  // One save request per right answer, added up over levels 1, 3, 4 and 5 because the hooks
  // outlive the loop.
  EXPECT_EQ(hooks.dirty, 3 + 2 + 3 + 3);
}

TEST_F(WordCheckTest, ExtraWordsAreRememberedSavedAndForgivenOnce) {
  auto data = world.Play(1);
  EXPECT_EQ(CheckLinkedWord(*data, "act", "", hooks), LinkResult::EXTRA);
  EXPECT_EQ(hooks.dirty, 1);
  EXPECT_EQ(CheckLinkedWord(*data, "act", "", hooks), LinkResult::DUPLICATE_EXTRA);
  // The result is the same for both repeats; just the tip tells the first from the second.
  EXPECT_TRUE(hooks.tips.empty());
  EXPECT_EQ(CheckLinkedWord(*data, "act", "", hooks), LinkResult::DUPLICATE_EXTRA);
  EXPECT_EQ(hooks.tips, std::vector<std::string>{"TID_CODE_EXTRA_WORD_REPEAT"});
  EXPECT_EQ(hooks.dirty, 1);  // repeats change nothing worth saving
  // A repeat of a word found without an entry gets the tip at once.
  data->isFirstDuplicateWord.erase("act");
  hooks.tips.clear();
  CheckLinkedWord(*data, "act", "", hooks);
  EXPECT_EQ(hooks.tips.size(), 1u);
}

TEST_F(WordCheckTest, WrongAndShortWordsClearTheGesture) {
  auto data = world.Play(1);
  EXPECT_EQ(CheckLinkedWord(*data, "toe", "", hooks), LinkResult::WRONG);
  // The gesture is cleared before the wrong answer is handled, and the list pins that order.
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"clear", "wrong"}));
  hooks.calls.clear();
  // A single letter is dropped quietly: the link is cleared but no wrong answer is reported.
  EXPECT_EQ(CheckLinkedWord(*data, "c", "", hooks), LinkResult::FINISH);
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"clear"});
  EXPECT_EQ(hooks.dirty, 0);
}

TEST_F(WordCheckTest, AForcedWordJudgedOtherwiseIsHeardWithTheLinkedWord) {
  auto tutorial = std::make_unique<FakeTutorial>();
  // Taken before the move below, which hands ownership to the ports and leaves the pointer empty.
  FakeTutorial& heardByTutorial = *tutorial;
  Ports::All().Plug(std::move(tutorial));
  auto data = world.Play(1);
  // Declared before the listener, whose callback writes to it by reference.
  std::vector<std::string> heard;
  auto listener = VEventManager::Instance()->Listen<GameEvents::FindRightWordInGame>(
      [&](GameEvents::FindRightWordInGame& e) { heard.push_back(e.answer); });
  EXPECT_EQ(CheckLinkedWord(*data, "cast", "cats", hooks), LinkResult::FINISH);  // another right word
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(CheckLinkedWord(*data, "cats", "cats", hooks), LinkResult::RIGHT);
  // Drops what the right answer sent, so the next comparison sees the duplicate's event alone.
  heard.clear();
  EXPECT_EQ(CheckLinkedWord(*data, "cats", "cats", hooks), LinkResult::DUPLICATE);
  EXPECT_EQ(heard, std::vector<std::string>{"cats"});
  // This list was not emptied in between, so the single entry covers all three checks above.
  EXPECT_EQ(heardByTutorial.Heard(IntroTrigger::FindRightWord), std::vector<std::string>{"cats"});
}

TEST(TouchLockTest, CountsLocksAndKeepsInputOffWhileClosing) {
  struct Step {
    bool enable;
    bool closing;
    int count;
    bool inputOn;
  };
  // Disabling adds one and enabling takes one away; input is on while the count is 0 or less.
  // After a surplus enable the count is -1, so one disable brings it to 0 and input stays on, and
  // it takes a second to turn it off.
  const std::vector<Step> steps = {
      {false, false, 1, false}, {false, false, 2, false}, {true, false, 1, false},  // two off, one on: off
      {true, false, 0, true},   {true, false, -1, true},  {false, false, 0, true},  // a surplus enable
      {false, false, 1, false}, {true, true, 0, false},                            // closing: count only
  };
  engine::LogCapture log;
  std::vector<std::string> panel;
  TouchLock lock("Game_Dialog", [&](std::string_view key, const std::string& line) {
    EXPECT_EQ(key, "game touch");
    panel.push_back(line);
  });
  for (const Step& s : steps) {
    lock.Set(s.enable, "t", s.closing);
    EXPECT_EQ(lock.Count(), s.count);
    EXPECT_EQ(lock.InputOn(), s.inputOn) << lock.Count();
  }
  // Of the eight steps, the second, which raises the count to 2, is the one that writes to the
  // panel.
  EXPECT_EQ(panel, std::vector<std::string>{"[OnSetTouchEnabled]:Game_Dialog reason:t lock:2  status:false"});
  EXPECT_TRUE(log.Contains("released a lock not held, lock:-1"));
}

}  // namespace
