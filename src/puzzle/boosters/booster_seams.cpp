/*
 * Routes each request to a hook stored in the current engine's service, or to a default when that
 * hook is empty. The defaults read the loaded tables, give a fixed answer, push a dialog, write to
 * the log or do nothing. Hooks are looked up at the time of the call, so an owner may plug in or
 * replace one while the game runs, and callers need no check of their own.
 */
#include "puzzle/boosters/booster_seams.h"

#include <variant>

#include "engine/core/log.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "ui/dialogs/declared_dialogs.h"
#include "ui/stack/ui_manager.h"
#include "ui/stack/ui_seams.h"

VTableBooster::EntryPtr PuzzleBoosterSeams::BoosterByType(ItemType type) {
  PuzzleBoosterSeams& s = Get();
  if (s.boosterByType) return s.boosterByType(type);
  return VTableUtil::GetBoosterByType(VTableManager::Instance(), type);
}

std::vector<VTableBooster::EntryPtr> PuzzleBoosterSeams::BoosterRows() {
  PuzzleBoosterSeams& s = Get();
  return s.boosterRows ? s.boosterRows() : VTableManager::Instance().GetBooster().entries();
}

VTableGameConfig::EntryPtr PuzzleBoosterSeams::GameConfig() {
  PuzzleBoosterSeams& s = Get();
  return s.gameConfig ? s.gameConfig() : VTableUtil::GameConfig();
}

bool PuzzleBoosterSeams::IsIntroFinished(const std::string& step) {
  PuzzleBoosterSeams& s = Get();
  return s.isIntroFinished ? s.isIntroFinished(step) : true;  // a tutorial without steps
}

// With no hook the answer is false, so callers see a tutorial that waits for nothing.
bool PuzzleBoosterSeams::HasAnyOneWaitingFor(int trigger, const std::string& param) {
  PuzzleBoosterSeams& s = Get();
  return s.hasAnyOneWaitingFor && s.hasAnyOneWaitingFor(trigger, param);
}

void PuzzleBoosterSeams::TriggerIntro(int trigger, const std::string& param) {
  if (PuzzleBoosterSeams& s = Get(); s.triggerIntro) s.triggerIntro(trigger, param);
}

void PuzzleBoosterSeams::FinishIntro(const std::string& step) {
  PuzzleBoosterSeams& s = Get();
  if (s.finishIntro) s.finishIntro(step);
  else engine::Log::Info("[Intro]FinishIntro:" + step);
}

// Asks through IsIntroFinished, whose default is true, so FinishIntro is not reached until a hook
// reports the step as open.
void PuzzleBoosterSeams::FinishIntroIfOpen(const std::string& step) {
  if (!IsIntroFinished(step)) FinishIntro(step);
}

// The dialog is pushed before the hook runs, because the hook fills the page that was just opened.
// The hook also runs without a UI manager and receives the row even when it is null; the log line
// needs a row.
void PuzzleBoosterSeams::ShowBoosterIntro(const VTableBooster::EntryPtr& row) {
  if (VUIManager* ui = VUIManager::Instance()) ui->PushDialog("Main_How_To_Play_Dialog");
  PuzzleBoosterSeams& s = Get();
  if (s.initBoosterIntro) return s.initBoosterIntro(row);
  if (row) engine::Log::Info("[HowToPlay]booster page " + row->Title + ": " + row->HtpDesc);
}

void PuzzleBoosterSeams::ShowAllPages() {
  VUIManager* ui = VUIManager::Instance();
  // Unlike ShowBoosterIntro, nothing at all happens without a UI manager, the hook included.
  if (!ui) return;
  auto* pages = ui->PushDialog<MainHowToPlayDialog>("Main_How_To_Play_Dialog");
  PuzzleBoosterSeams& s = Get();
  if (s.initAllPages) s.initAllPages();
  else if (pages) pages->Init();
}

bool PuzzleBoosterSeams::BeginnerPackIsOpening() {
  PuzzleBoosterSeams& s = Get();
  return s.beginnerPackIsOpening && s.beginnerPackIsOpening();
}

std::string PuzzleBoosterSeams::BeginnerPackTimeLeft() {
  PuzzleBoosterSeams& s = Get();
  return s.beginnerPackTimeLeft ? s.beginnerPackTimeLeft() : std::string();
}

void PuzzleBoosterSeams::OpenBeginnerPack() {
  PuzzleBoosterSeams& s = Get();
  if (s.openBeginnerPack) return s.openBeginnerPack();
  if (VUIManager* ui = VUIManager::Instance()) ui->PushDialog("Main_No_Ads_Package_Dialog");
}

// The first taker wins: this service's hook, then the dialogs' hook, then the log, so an event is
// not reported twice from here.
void PuzzleBoosterSeams::Track(const TrackingEvent& event) {
  PuzzleBoosterSeams& s = Get();
  if (s.track) return s.track(event);
  if (UiSeams::Get().track) return UiSeams::Track(event);
  std::string line = "[track]" + event.name;
  // Values must be int32_t or string, since std::get throws on anything else. An event "item_cost"
  // with the sole parameter itemBefore 0 is logged as "[track]item_cost itemBefore=0".
  for (const auto& [key, value] : event.parameters)
    line += " " + key + "=" +
            (std::holds_alternative<int32_t>(value) ? std::to_string(std::get<int32_t>(value)) : std::get<std::string>(value));
  engine::Log::Info(line);
}

void PuzzleBoosterSeams::FishBackflip() {
  if (PuzzleBoosterSeams& s = Get(); s.fishBackflip) s.fishBackflip();
}
