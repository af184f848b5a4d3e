#include "spelling/screen/game2_blasting.h"

void Game2Blasting::TrySetBlastingDisabled() {
  Game2PlayData* data = GameData();
  if (!data) return;
  std::vector<GridLetter*> decoys;
  data->GetNonTargetChooseLetterWithoutStatus(ChooseDecor | Blasted, false, decoys);
  disabled_ = decoys.empty();
  if (Game2View* v = View(); v && v->pointHintBtn) v->pointHintBtn->SetDisabledMask(disabled_);
}
