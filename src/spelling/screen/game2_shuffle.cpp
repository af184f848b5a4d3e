/*
 * Puts the letters in random order and pairs letter i with slot i, either placing it at once or
 * spinning it there. The slots must be registered first, because pairing stops at the shorter
 * list. The booster path also locks touch until a delayed callback, timed from the view, releases
 * it.
 */
#include "spelling/screen/game2_shuffle.h"

#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/random_generator.h"
#include "puzzle/boosters/letter_spin.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling/screen/grid_letter_view.h"
#include "ui/audio/audio_manager.h"

void Game2Shuffle::Reposition() {
  ShuffleList(LettersInChoose, GlobalRandom().Get());
  for (size_t i = 0; i < LettersInChoose.size() && i < slots_.size(); ++i) {
    Game2GridLetter* letter = LettersInChoose[i];
    if (!letter) continue;
    if (engine::RectTransform* r = letter->Rect()) r->SetAnchoredPosition(slots_[i].Pos);
    letter->Coordinate = slots_[i].Coordinate;
  }
}

BoosterBtn* Game2Shuffle::FunctionButton() const {
  Game2View* v = View();
  return v ? v->shuffleBtn.Get() : nullptr;
}

float Game2Shuffle::LockSeconds() const {
  Game2View* v = View();
  // Sums the four phases and adds 0.1 s of margin: phases of 0.2, 0.3, 0.1 and 0.3 s give 1.0 s.
  return v ? v->timeCenterRotate + v->timeToCenter + v->timeStayInCenter + v->timeBack + 0.1f : 0.1f;
}

void Game2Shuffle::OnShuffle() {
  Game2View* v = View();
  if (!v) return;
  Dialog.ToolGameTips->Interrupt();
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound("shuffle");
  Dialog.SetTouchEnabled(false, kLockReason);
  ShuffleList(LettersInChoose, GlobalRandom().Get());
  for (size_t i = 0; i < LettersInChoose.size() && i < slots_.size(); ++i) {
    Game2GridLetter* letter = LettersInChoose[i];
    engine::RectTransform* rect = letter ? letter->Rect() : nullptr;
    if (!rect) continue;
    // The coordinate takes its final value now, while the letter is still to travel.
    letter->Coordinate = slots_[i].Coordinate;
    SpinThroughCentre(*rect, slots_[i].Pos, v->timeToCenter, v->timeBack);
  }
  engine::Ref<PuzzleGame2Dialog> self(&Dialog);
  ComponentUtilExt::Delay(&Dialog, LockSeconds(), [self] {
    PuzzleGame2Dialog* d = self.Get();
    if (!d) return;
    if (Game2View* view = d->View(); view && view->chooseLettersRoot) view->chooseLettersRoot->SetLocalEulerAngles({0, 0, 0});
    // The unlock must name the same reason as the lock above.
    d->SetTouchEnabled(true, kLockReason);
  });
  // Tracking, tutorial and item use are reported at the tap, without waiting for the spin.
  Ports::Tracking().LogEvent({.name = "item_cost", .parameters = {{"itemBefore", int32_t{0}}, {"itemType", std::string("SHUFFLE")}}});
  Ports::Tutorial().FinishIntroIfOpen("step3");
  if (Game2PlayData* data = GameData()) data->OnUserUseInGameItem(ItemType::SHUFFLE, 1);
}
