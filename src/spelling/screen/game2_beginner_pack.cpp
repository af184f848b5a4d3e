#include "spelling/screen/game2_beginner_pack.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/io/prefs.h"
#include "foundation/ports/game_ports.h"
#include "ui/stack/ui_manager.h"
#include "ui/widgets/localized_text.h"

namespace {

constexpr int64_t kDaysFrom = 172800;  // above two days left the label counts days

std::string TwoDigits(int64_t value) { return FormatArg(value).Write("D2"); }

// The offer's time left as the shop writes it; none left leaves the label as it is.
void WriteLeftTime(engine::Text& label, int64_t seconds) {
  if (seconds <= 0) return;
  if (seconds > kDaysFrom)
    return widgets::SetLocalizedTextFormats(label, "TID_CODE_LEFTTIME_DAY", seconds / 86400, seconds / 3600 % 24,
                                            seconds / 60 % 60);
  widgets::SetLocalizedTextFormats(label, "TID_CODE_LEFTTIME_HOUR", TwoDigits(seconds / 3600),
                                   TwoDigits(seconds / 60 % 60), TwoDigits(seconds % 60));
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
  if (task) task->DoTask();
}

engine::Routine Game2BeginnerPack::CheckBeginnerPackEntry(engine::Ref<PuzzleGame2Dialog> self) {
  while (PuzzleGame2Dialog* d = self.Get()) {
    d->ToolBeginnerPack->Refresh();
    co_await engine::WaitSeconds{1};
  }
}

void Game2BeginnerPack::Refresh() {
  Game2View* v = View();
  if (!v || !v->beginnerPackEntry) return;
  engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
  const bool open = Ports::Shop().BeginnerPackIsOpening() && prefs.GetInt(kLastPopKey, -1) != -1;
  v->beginnerPackEntry->SetActive(open);
  if (!open) return;
  if (auto* label = v->beginnerPackEntry->GetComponentInChildren<engine::Text>(true))
    WriteLeftTime(*label, Ports::Shop().BeginnerPackLeftSeconds());
}
