// The bonus words paid for at a level's start survive a kill in the frame after the payment: the game
// rebuilt from the files on disk shows them again, and the items were taken exactly once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "puzzle/model/cross_answer.h"
#include "puzzle/screen/puzzle_game_dialog.h"

namespace flow_testing {
namespace {

constexpr int kLevel = 40;
constexpr int64_t kOwned = 5;

class BoosterPreBonusRestart : public FlowScenario {
 protected:
  bool Until(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 64) && !done(); ++i) Frames(1);
    return done();
  }
  PuzzleGameDialog* OpenLevel() {
    runtime_->NewGameMode = false;
    VEventManager::Instance()->Send(GameEvents::SwitchToPuzzleGame::Create(kLevel, "Game_Clear_Dialog"));
    PuzzleGameDialog* screen = nullptr;
    Until([&screen] {
      screen = dynamic_cast<PuzzleGameDialog*>(VUIManager::Instance()->GetTop());
      return screen && screen->Started();
    }, 10);
    return screen && screen->Started() ? screen : nullptr;
  }
  // The words whose first letter the pre-bonus has opened.
  static std::vector<std::string> PaidWords(const PuzzleGameDialog& screen) {
    std::vector<std::string> words;
    for (const CrossAnswer* answer : screen.Data()->Answers()) {
      const LetterCell* first = answer->Letters().front();
      if (first->IsHint() && first->FirstRevealReason() == RevealReason::PREBOUNS) words.push_back(answer->Content);
    }
    return words;
  }
};

TEST_F(BoosterPreBonusRestart, AKillRightAfterThePaymentKeepsTheWordsAndTheSpend) {
  StartReturning(kLevel);
  PastTheTutorial();
  Record().SetItemCount(ItemType::PRE_BONUS, kOwned, "test");
  ASSERT_TRUE(Record().SaveToFile());
  PuzzleGameDialog* screen = OpenLevel();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Until([this] { return Record().GetItemCount(ItemType::PRE_BONUS) < kOwned; }, 10)) << "no payment";
  const int64_t left = Record().GetItemCount(ItemType::PRE_BONUS);
  const std::vector<std::string> paid = PaidWords(*screen);
  ASSERT_EQ(static_cast<int64_t>(paid.size()), kOwned - left) << "one word per item";

  StopJournal();
  Restart();  // the engine goes without a quit: only what was handed to the writer is on disk
  Start();
  EXPECT_EQ(Record().GetItemCount(ItemType::PRE_BONUS), left) << "the payment is on disk";
  screen = OpenLevel();
  ASSERT_NE(screen, nullptr);
  Eng().StepSeconds(4);
  EXPECT_EQ(PaidWords(*screen), paid) << "the words paid for are open again";
  EXPECT_EQ(Record().GetItemCount(ItemType::PRE_BONUS), left) << "nothing is paid twice";
}

}  // namespace
}  // namespace flow_testing
