// The free shuffle of the wheel letters. Until the player has found a word after a shuffle, shuffles
// are guided: they lay one unfound answer around the wheel, reading from the top slot counter-
// clockwise. After that ("IS_SHUFFLE" below zero) every shuffle is random. Input stays locked until
// the letters are back and the wheel has turned once.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/io/prefs.h"
#include "engine/tween/tweens.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/record/item_change_tracking.h"
#include "puzzle/boosters/letter_spin.h"
#include "puzzle/model/puzzle_manager.h"
#include "puzzle/outcome/outcome_flights.h"
#include "puzzle/screen/puzzle_game_dialog.h"

namespace {

constexpr const char* kShuffleKey = "IS_SHUFFLE";
constexpr const char* kShuffleLock = "OnShuffle";
constexpr float kFishPokeRadius = 3.8f;

}  // namespace

std::vector<size_t> PuzzleGameDialog::GuidedShuffleOrder(const std::vector<std::string>& letters,
                                                          const std::string& word) {
  std::vector<size_t> picked;
  std::vector<bool> taken(letters.size(), false);
  for (char c : word)
    for (size_t i = 0; i < letters.size(); ++i)
      if (!taken[i] && letters[i] == std::string(1, c)) {
        taken[i] = true;
        picked.push_back(i);
        break;
      }
  for (size_t i = 0; i < letters.size(); ++i)
    if (!taken[i]) picked.push_back(i);
  if (picked.empty()) return picked;
  std::vector<size_t> order{picked.front()};
  for (size_t i = picked.size() - 1; i >= 1; --i) order.push_back(picked[i]);
  return order;
}

void PuzzleGameDialog::OnShuffle() {
  PuzzleGameView* v = view.Get();
  if (!v || !gameData) return;
  PlayOutcomeSound("shuffle");
  SetTouchEnabled(false, kShuffleLock);
  engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
  if (prefs.GetInt(kShuffleKey, 0) < 0) {
    GameUtils::Shuffle(lettersInChoose);
  } else {
    VPuzzleManager* puzzles = gameData->Services().puzzles;
    const int index = puzzles ? puzzles->shuffleIndex : 0;
    std::vector<std::string> contents;
    for (ChooseAreaLetter* l : lettersInChoose) contents.push_back(l->Content());
    std::vector<ChooseAreaLetter*> reordered;
    for (size_t i : GuidedShuffleOrder(contents, gameData->GetNewLongestAnswer(index).value_or("")))
      reordered.push_back(lettersInChoose[i]);
    lettersInChoose = std::move(reordered);
    prefs.SetInt(kShuffleKey, 1);
    if (puzzles) ++puzzles->shuffleIndex;
  }
  // The wheel's slots take their new letters at once; only the flight below is display.
  std::vector<WheelLetter>& slots = wheel.Letters();
  for (size_t i = 0; i < lettersInChoose.size() && i < slots.size(); ++i) {
    slots[i].content = lettersInChoose[i]->Content();
    lettersInChoose[i]->Index = static_cast<int>(i);
  }
  for (size_t i = 0; i < lettersInChoose.size() && i < chooseLetterPos.size(); ++i)
    if (engine::RectTransform* rect = lettersInChoose[i]->trans())
      SpinThroughCentre(*rect, chooseLetterPos[i], v->timeToCenter, v->timeBack);
  const float turn = v->timeCenterRotate + v->timeToCenter + v->timeStayInCenter + v->timeBack + 0.1f;
  engine::Ref<PuzzleGameDialog> self(this);
  auto unlock = [self] {
    PuzzleGameDialog* d = self.Get();
    if (!d) return;
    if (PuzzleGameView* view = d->view.Get(); view && view->chooseLettersRoot)
      view->chooseLettersRoot->SetLocalEulerAngles({0, 0, 0});
    d->SetTouchEnabled(true, kShuffleLock);
  };
  if (engine::RectTransform* root = v->chooseLettersRoot.Get())
    engine::Tweens::RotateLocal(*root, 360, turn).SetRelative().OnComplete(unlock);
  else
    unlock();
  Ports::Tracking().LogEvent(
      {.name = "item_cost", .parameters = {{"itemBefore", int32_t{0}}, {"itemType", "SHUFFLE"}}});
  Ports::Tutorial().FinishIntroIfOpen("step3");
  gameData->OnUserUseInGameItem(ItemType::SHUFFLE, 1);
  if (engine::RectTransform* area = v->chooseArea.Get()) {
    const engine::Vector3 local = area->LocalPosition();
    Ports::Aquarium().AroundClick(area->TransformPoint({local.x, 0, local.z}), kFishPokeRadius);
  }
}
