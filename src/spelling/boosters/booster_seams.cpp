/*
 * Gives the boosters their table rows, configuration and intro steps through replaceable hooks.
 * Each function looks up its hook on every call and, when none is set, falls back to the shared
 * tables or, for the intro calls, to a log line.
 */
#include "spelling/boosters/booster_seams.h"

#include "engine/core/log.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "spelling/screen/spelling_seams.h"

VTableBooster::EntryPtr Game2BoosterSeams::BoosterByType(ItemType type) {
  Game2BoosterSeams& s = Get();
  if (s.boosterByType) return s.boosterByType(type);
  return VTableUtil::GetBoosterByType(VTableManager::Instance(), type);
}

void Game2BoosterSeams::FinishIntroIfOpen(const std::string& step) {
  // A finished step returns here, so neither the hook nor the log sees it again.
  if (SpellingSeams::IsIntroFinished(step)) return;
  Game2BoosterSeams& s = Get();
  if (s.finishIntro) s.finishIntro(step);
  else engine::Log::Info("FinishIntro:" + step);
}

void Game2BoosterSeams::InitBoosterIntro(const VTableBooster::EntryPtr& row) {
  Game2BoosterSeams& s = Get();
  // The hook receives the row even when it is null; only the log fallback checks it.
  if (s.initBoosterIntro) return s.initBoosterIntro(row);
  if (row) engine::Log::Info("[HowToPlay]booster page " + row->Title + ": " + row->HtpDesc);
}

VTableGameConfig::EntryPtr Game2BoosterSeams::GameConfig() {
  Game2BoosterSeams& s = Get();
  return s.gameConfig ? s.gameConfig() : VTableUtil::GameConfig();
}

std::vector<VTableBooster::EntryPtr> Game2BoosterSeams::BoosterRows() {
  Game2BoosterSeams& s = Get();
  return s.boosterRows ? s.boosterRows() : VTableManager::Instance().GetBooster().entries();
}
