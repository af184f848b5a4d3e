#include "spelling/screen/game2_small_tools.h"

#include "engine/core/log.h"
#include "spelling/screen/spelling_seams.h"
#include "ui/stack/ui_manager.h"

void Game2ItemFunctionBase::OnLockedBoosterClicked(ItemType kind) {
  Game2PlayData* data = GameData();
  if (!data || data->Services().player->Level() == 1) return;
  ++lockedIntroPushes_;
  engine::Log::Info("[Game2]booster intro of " + std::to_string(static_cast<int>(kind)));
  if (VUIManager* ui = VUIManager::Instance()) ui->PushDialog("Main_How_To_Play_Dialog");
}

engine::Routine Game2DecorHint::UseDecorHint(engine::Ref<PuzzleGame2Dialog>, int) { co_return; }

engine::Routine Game2Intro::IntroLevelEntryCompleted(engine::Ref<PuzzleGame2Dialog> self) {
  SpellingSeams::TriggerIntro(static_cast<int>(IntroTrigger::LevelEnterComplete), {});
  auto done = std::make_shared<bool>(false);
  SpellingSeams::DoAfterRuningIntro([done](const std::string&) { *done = true; });
  engine::WaitUntil wait([done, self] { return *done || !self; });
  co_await wait;
}
