#include "spelling/screen/game2_shuffle.h"

#include "foundation/toolbox/random_generator.h"
#include "spelling/screen/grid_letter_view.h"

void Game2Shuffle::Reposition() {
  ShuffleList(LettersInChoose, GlobalRandom().Get());
  for (size_t i = 0; i < LettersInChoose.size() && i < slots_.size(); ++i) {
    Game2GridLetter* letter = LettersInChoose[i];
    if (!letter) continue;
    if (engine::RectTransform* r = letter->Rect()) r->SetAnchoredPosition(slots_[i].Pos);
    letter->Coordinate = slots_[i].Coordinate;
  }
}
