// The crossword screen's booster accounting and hint boosters: whether a booster may be used, how a
// use is paid, the random hint's flight, a tap on a locked booster, the fish's reaction and the unlock
// announcements sent when play starts.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/item_type_names.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/model/game_events.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "ui/stack/ui_manager.h"

namespace {

// Type is a set of flags, and all the bits asked for must be present: Type 3 contains bit 2, Type
// 1 does not. A null row has no flags.
bool HasBit(const VTableBooster::EntryPtr& row, int bit) { return row && (row->Type & bit) == bit; }

VTableBooster::EntryPtr BoosterRow(ItemType type) {
  return VTableUtil::GetBoosterByType(VTableManager::Instance(), type);
}

}  // namespace

// Free rows pass first, then an owned item, then enough coins; a balance equal to the price is
// enough. A refusal also sends OnCanUseItem, so ask once per player action and do not poll this to
// update a display.
bool PuzzleGameDialog::CanUseItem(ItemType type) {
  IPlayerProgress* player = gameData ? gameData->Services().player : nullptr;
  const VTableBooster::EntryPtr row = BoosterRow(type);
  if (HasBit(row, VTableUtil::BOOSTER_GET_TYPE_FREE)) return true;
  if (player && player->GetItemCount(type) > 0) return true;
  if (player && HasBit(row, VTableUtil::BOOSTER_GET_TYPE_COIN) && player->GetItemCount(ItemType::COIN) >= row->Price)
    return true;
  GetEventComp()->Send(GameEvents::OnCanUseItem::Create(type));
  return false;
}

// Call after CanUseItem has agreed and the hint has found a target. An owned item is spent before
// the free flag is looked at, so a free booster still uses up stock. Nothing is returned: a use
// that cannot be paid ends here without being counted.
void PuzzleGameDialog::ConsumeItem(ItemType type) {
  IPlayerProgress* player = gameData ? gameData->Services().player : nullptr;
  if (!player) return;
  const std::string reason = ItemTypeName(type);
  if (player->GetItemCount(type) > 0) {
    player->CostItem(type, 1, reason);
    gameData->OnUserUseInGameItem(type, 1);
    return;
  }
  const VTableBooster::EntryPtr row = BoosterRow(type);
  // A row marked free never takes coins, whatever price it carries; the use still counts.
  if (HasBit(row, VTableUtil::BOOSTER_GET_TYPE_FREE)) {
    gameData->OnUserUseInGameItem(type, 1);
    return;
  }
  // The balance is tested again because CanUseItem reserves nothing.
  if (!row || row->Price <= 0 || player->GetItemCount(ItemType::COIN) < row->Price) return;
  player->CostItem(ItemType::COIN, row->Price, reason);
  Ports::Tracking().LogEvent(
      {.name = "item_cost", .parameters = {{"itemBefore", int32_t{0}}, {"itemType", "COIN_" + reason}}});
  gameData->OnUserUseInGameItem(type, 1);
}

void PuzzleGameDialog::OnRandomHintClick() {
  PuzzleGameView* v = view.Get();
  OnRandomHint(0, v && v->randomHintBtn ? &v->randomHintBtn->transform() : nullptr);
}

// Returns an empty handle when no flight was started. The payment comes after the target check, so
// a board without targets costs nothing. The routine runs on the outcomes object, not on this
// dialog, hence the guarded callback for the fish.
engine::RoutineHandle PuzzleGameDialog::OnRandomHint(float delay, engine::Ref<engine::Transform> start) {
  PuzzleGameOutcomes* out = outcomes.Get();
  if (!out || !gameData || !CanUseItem(ItemType::RANDOM_HINT)) return {};
  std::vector<HintTarget> targets = gameData->FindHintTarget(1);
  if (targets.empty()) return {};
  Ports::Tutorial().FinishIntroIfOpen("step3");
  engine::Ref<PuzzleGameDialog> self(this);
  engine::RoutineHandle flight =
      out->StartRoutine(out->ProcessRandomHint(delay, start, targets.front(),
                                               [self] {
                                                 if (PuzzleGameDialog* d = self.Get()) d->OnItemUsedToFish();
                                               },
                                               PuzzleGameOutcomes::HintFlyObject::Default(*out))
                            .Named("ProcessRandomHint"));
  ConsumeItem(ItemType::RANDOM_HINT);
  return flight;
}

void PuzzleGameDialog::OnLockedBoosterClicked(ItemType type) {
  IPlayerProgress* player = gameData ? gameData->Services().player : nullptr;
  // On level 1 a tap on a locked booster is ignored.
  if (!player || player->Level() == 1) return;
  ShowBoosterIntro(BoosterRow(type));
}

void PuzzleGameDialog::ShowBoosterIntro(const VTableBooster::EntryPtr& row) {
  // A missing row becomes an empty id, so the how-to-play call is made in either case.
  Ports::Tutorial().ShowHowToPlay(row ? std::optional<std::string>(row->Id) : std::nullopt, false);
}

void PuzzleGameDialog::OnItemUsedToFish() {
  // Uses before _started is set leave the fish alone.
  if (_started) Ports::Aquarium().ForceBackflipAll();
}

// Announces every row the level has reached, not just the newest: at level 5, rows unlocking at 1,
// 3 and 5 are sent and one at 6 is not. A second call sends them all again, so listeners must
// accept repeats.
void PuzzleGameDialog::TriggerBoosterUnlock() {
  if (!gameData || gameData->IsDaily() || !gameData->Services().player) return;
  const int level = gameData->Services().player->Level();
  for (const VTableBooster::EntryPtr& row : VTableManager::Instance().GetBooster().entries()) {
    if (!row || row->UnlockLevel > level || row->Id == "pre_bonus_words") continue;
    auto e = GameEvents::FunctionUnlock::Create();
    e->Id = row->Id;
    GetEventComp()->Send(e);
  }
}
