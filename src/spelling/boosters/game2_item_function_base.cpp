/*
 * Decides whether a booster can be used and how it is paid for, using the booster table and the
 * player's counts. Checking and paying are separate: a tool calls CanUseItem first, does its own
 * checks, then calls ConsumeItem, which reads the counts again and reports no result.
 */
#include "spelling/boosters/game2_item_function_base.h"

#include "engine/core/log.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/item_type_names.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/model/game_events.h"
#include "ui/stack/ui_manager.h"

namespace {
// A missing row has no bits, which also protects the reads of row->Price that follow a successful
// test.
bool HasBit(const VTableBooster::EntryPtr& row, int bit) { return row && (row->Type & bit) != 0; }

VTableBooster::EntryPtr BoosterRow(ItemType type) {
  return VTableUtil::GetBoosterByType(VTableManager::Instance(), type);
}

// The how-to-play page of one booster; without a row, every page.
void InitBoosterIntro(const VTableBooster::EntryPtr& row) {
  Ports::Tutorial().ShowHowToPlay(row ? std::optional<std::string>(row->Id) : std::nullopt, false);
}
}  // namespace

bool Game2ItemFunctionBase::CanUseItem(ItemType type) {
  Game2PlayData* data = GameData();
  if (!data) return false;
  IPlayerProgress* player = data->Services().player;
  VTableBooster::EntryPtr row = BoosterRow(type);
  if (HasBit(row, VTableUtil::BOOSTER_GET_TYPE_FREE)) return true;
  if (player->GetItemCount(type) > 0) return true;
  // With a price of 100, 100 coins are enough and 99 are not; in the latter case the event below
  // is sent.
  if (HasBit(row, VTableUtil::BOOSTER_GET_TYPE_COIN) && player->GetItemCount(ItemType::COIN) >= row->Price) return true;
  VEventManager::Instance()->Send(GameEvents::OnCanUseItem::Create(type));
  return false;
}

void Game2ItemFunctionBase::ConsumeItem(ItemType type) {
  Game2PlayData* data = GameData();
  if (!data) return;
  IPlayerProgress* player = data->Services().player;
  const std::string reason = ItemTypeName(type);
  // Owned items come before the free check, so an owned item is spent even if the row is free.
  if (player->GetItemCount(type) > 0) {
    player->CostItem(type, 1, reason);
    data->OnUserUseInGameItem(type, 1);
    return;
  }
  VTableBooster::EntryPtr row = BoosterRow(type);
  // A free row is used without payment; its button never showed a price.
  if (!row || HasBit(row, VTableUtil::BOOSTER_GET_TYPE_FREE)) return;
  // Coins are checked again before being taken; a price below 1 charges and counts nothing.
  if (row->Price < 1 || player->GetItemCount(ItemType::COIN) < row->Price) return;
  player->CostItem(ItemType::COIN, row->Price, reason);
  // itemBefore can be a fixed 0 because this point is reached only when the player owns none of
  // the item.
  Ports::Tracking().LogEvent({.name = "item_cost", .parameters = {{"itemBefore", int32_t{0}}, {"itemType", "COIN_" + reason}}});
  data->OnUserUseInGameItem(type, 1);
}

void Game2ItemFunctionBase::OnLockedBoosterClicked(ItemType kind) {
  Game2PlayData* data = GameData();
  if (!data || data->Services().player->Level() == 1) return;
  ++lockedIntroPushes_;
  InitBoosterIntro(BoosterRow(kind));
}
