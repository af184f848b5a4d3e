// The last words and the clear: reminders for the words still to find, and the end of the level (no
// more input or saving, the mascot's cheer, extra-word coins, the close, then GameEvents.OnLevelClear).
#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/outcome/outcome_flights.h"
#include "puzzle/outcome/puzzle_game_outcomes.h"

namespace {

constexpr float kCellBlinkInterval = 0.1f;
constexpr float kExtraCoinFlyTime = 0.65f;

void Send(const std::shared_ptr<VGameEvent>& e) {
  if (VEventManager* bus = VEventManager::Instance()) bus->Send(e);
}

float RemindLastTime() {
  auto config = VTableUtil::GameConfig();
  return config ? static_cast<float>(config->RemindLastTime) : 0.f;
}

}  // namespace

// Starts a reminder when one answer is left, or when two are left and one of them lacks only a
// letter they share. Other counts start nothing.
void PuzzleGameOutcomes::ProcLeftWordCount(int left, CrossAnswer* lastOne, const std::vector<CrossAnswer*>& leftList) {
  const float wait = RemindLastTime();
  if (left == 1) {
    if (lastOne) StartRoutine(ProcessLastWord(lastOne, wait));
    return;
  }
  if (left != 2 || leftList.size() != 2) return;
  for (size_t i = 0; i < 2; ++i) {
    // If CAT lacks only the T it shares with TOP, the reminder goes to TOP, since finding it fills
    // CAT too. When both answers lack just that shared letter, each gets a reminder.
    if (leftList[i]->HideCount() != 1) continue;
    for (LetterCell* cell : leftList[i]->Letters()) {
      if (cell->IsHide() && cell->Repeat >= 2) {
        // Finding the other answer completes this one as well.
        StartRoutine(ProcessLastWord(leftList[(i + 1) % 2], wait));
        break;
      }
    }
  }
}

void PuzzleGameOutcomes::HighlightLastWord(CrossAnswer* answer, float seconds) {
  StartRoutine(ProcessLastWord(answer, seconds));
}

// Waits, then plays a clip on the cells one after another, 0.1 s apart, so a five-letter word
// takes about half a second. The answer must not be null and must outlive the wait.
engine::Routine PuzzleGameOutcomes::ProcessLastWord(CrossAnswer* answer, float seconds) {
  engine::Ref<PuzzleGameOutcomes> self(this);
  co_await engine::WaitSeconds{seconds};
  // The player may have found the word during the wait, in which case nothing plays.
  if (!self || answer->Found()) co_return;
  for (LetterCell* cell : answer->Letters()) {
    screen_->PlayCellClip(*cell, cell->ShowOrHinted() ? "letter_zimu" : "letter_kuang");
    co_await engine::WaitSeconds{kCellBlinkInterval};
    if (!self) co_return;
  }
}

void PuzzleGameOutcomes::OnLevelClear(float delay) {
  if (clearing_) return;  // a level ends once
  // Set before the steps below, so a repeated call cannot start a second WaitLevelClear and close
  // the screen twice.
  clearing_ = true;
  screen_->SetTouchEnabled(false, "OnLevelClear");
  Data().OnLevelClear();
  screen_->StopSaveRoutine();
  if (PuzzleGameAnimator* mascot = Mascot()) mascot->Fade(PuzzleGameAnimator::EAnimType::Passed, true);
  Ports::Aquarium().Quit();
  StartRoutine(WaitLevelClear(delay));
}

// Holds the close until the delay has run out, the praise clip has ended and the extra-word coins
// have landed. The waits overlap: a delay of 1 s with a praise clip of 1.5 s closes after about
// 1.5 s.
engine::Routine PuzzleGameOutcomes::WaitLevelClear(float delay) {
  engine::Ref<PuzzleGameOutcomes> self(this);
  GamePlayData& data = Data();
  const int extra = static_cast<int>(data.FoundExtraWords.size());
  // A replay pays no coins for extra words.
  if (!data.IsReplay() && extra > 0) {
    engine::Transform* counter = screen_->CoinFlyTarget();
    engine::GameObject* button = view_.extraBtn.Get();
    if (counter && button) {
      // Raised before the event is sent: if the landing callback ran during Send, setting it
      // afterwards would leave it true and the loop below would never end.
      coinFlightRunning_ = true;
      engine::Vector3 start = button->transform().Position(), end = counter->Position();
      // From (0, 0, 0) to (2, 4, 0) the right-hand curve has its control at (4, 2, 0), the
      // midpoint moved by 3, and the other one has it at the corner (2, 0, 0).
      std::vector<engine::Vector3> path = screen_->IsRightHand()
                                              ? outcome_flights::QuadraticPath(start, end, {3, 0, 0})
                                              : outcome_flights::CornerPath(start, end, 1);
      Send(GameEvents::IconFlyAnim::Create(ItemType::COIN, start, extra, "extra", true,
                                           [self] {
                                             if (self) self->coinFlightRunning_ = false;
                                           },
                                           FlyCurveType::Custom, path, 1, kExtraCoinFlyTime, 5));
    } else {  // no counter to fly to: the coins are paid all the same
      screen_->AddCoins(extra, "extra");
      Send(GameEvents::UserResSyncResume::Create(ItemType::COIN, 0));
    }
  }
  const PuzzlePraise::View& praiseView = praise_.GetView();
  engine::Ref<engine::Animation> praiseAnim(
      praiseView.objPraiseWord ? praiseView.objPraiseWord->GetComponent<engine::Animation>() : nullptr);
  co_await engine::NextFrame{};
  while (self) {
    delay -= engine::Time::DeltaTime();
    // A praise word that is hidden or destroyed does not hold up the close, even if its clip had
    // not finished.
    bool praising = praiseAnim && praiseAnim->gameObject().ActiveInHierarchy() && praiseAnim->IsPlaying();
    if (!praising && delay <= 0 && !coinFlightRunning_) break;
    co_await engine::NextFrame{};
  }
  if (!self) co_return;
  PlayOutcomeSound("level_clear");
  // The callback holds only the play data and not this component, so it needs nothing from the
  // routine once the screen has closed. The data must live until then.
  GamePlayData* played = &data;
  screen_->PopScreen([played] { Send(GameEvents::OnLevelClear::Create(played)); });
}

// Sends one coin from the extra-word button to the counter without calling AddCoins itself, and
// does nothing if either end is absent.
void PuzzleGameOutcomes::flyfly() {
  engine::Transform* counter = screen_->CoinFlyTarget();
  engine::GameObject* button = view_.extraBtn.Get();
  if (!counter || !button) return;
  engine::Vector3 start = button->transform().Position(), end = counter->Position();
  std::vector<engine::Vector3> path = screen_->IsRightHand() ? outcome_flights::QuadraticPath(start, end, {3.5f, 0, 0})
                                                             : outcome_flights::CornerPath(start, end, 1);
  Send(GameEvents::IconFlyAnim::Create(ItemType::COIN, start, 1, "extra", false, nullptr, FlyCurveType::Custom, path, 1,
                                       kExtraCoinFlyTime, 5));
}
