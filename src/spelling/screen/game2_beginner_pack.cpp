/*
 * Wires the entry's button one frame after the start, then runs a loop that shows or hides the
 * entry and updates its remaining time. The loop is started on the dialog and ends once the dialog
 * is gone.
 */
#include "spelling/screen/game2_beginner_pack.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "foundation/ports/game_ports.h"
#include "puzzle/boosters/offer_time_left.h"
#include "ui/stack/ui_manager.h"
#include "engine/ui/text.h"

namespace {

// None left leaves the label as it is.
void WriteLeftTime(engine::Text& label, int64_t seconds) {
  if (seconds > 0) label.SetText(OfferTimeLeftText(seconds));
}

}  // namespace

engine::Routine Game2BeginnerPack::AsyncInitBeginnerPack(engine::Ref<PuzzleGame2Dialog> self,
                                                         std::shared_ptr<TaskEntity> task) {
  co_await engine::NextFrame{};
  PuzzleGame2Dialog* d = self.Get();
  Game2View* v = d ? d->View() : nullptr;
  if (v && v->beginnerPackEntry)
    if (auto* button = v->beginnerPackEntry->GetComponentInChildren<engine::Button>(true))
      button->AddClickListener([] {
        if (VUIManager* ui = VUIManager::Instance()) ui->PushDialog("Main_No_Ads_Package_Dialog");
      });
  if (d) d->StartRoutine(CheckBeginnerPackEntry(self).Named("CheckBeginnerPackEntry"));
  // The task is completed even if the dialog closed during the frame's wait, so work queued behind
  // it is not held up.
  if (task) task->DoTask();
}

engine::Routine Game2BeginnerPack::CheckBeginnerPackEntry(engine::Ref<PuzzleGame2Dialog> self) {
  // The dialog is looked up again on each pass because it may be destroyed during the wait.
  while (PuzzleGame2Dialog* d = self.Get()) {
    d->ToolBeginnerPack->Refresh();
    co_await engine::WaitSeconds{1};
  }
}

void Game2BeginnerPack::Refresh() {
  Game2View* v = View();
  if (!v || !v->beginnerPackEntry) return;
  engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
  // An unset key reads as -1, so the entry stays hidden until a pop time has been stored, even
  // when the shop reports the pack open.
  const bool open = Ports::Shop().BeginnerPackIsOpening() && prefs.GetInt(kLastPopKey, -1) != -1;
  v->beginnerPackEntry->SetActive(open);
  if (!open) return;
  if (auto* label = v->beginnerPackEntry->GetComponentInChildren<engine::Text>(true))
    WriteLeftTime(*label, Ports::Shop().BeginnerPackLeftSeconds());
}
