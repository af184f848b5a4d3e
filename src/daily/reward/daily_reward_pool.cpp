/*
 * Draws one weighted item from each requested login chest and joins the results by item type. Draw
 * builds a new pool per chest from the table row, and GetRewardConfig adds up what the draws
 * return.
 */
#include "daily/reward/daily_reward_pool.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "foundation/toolbox/random_generator.h"
#include "foundation/toolbox/weight_pool.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"

namespace VDailyRewardLogic {

namespace {

// A missing row or a failed draw gives a default item instead of stopping the whole request.
DailyRewardPool::Item Draw(int id, std::optional<int32_t> seed) {
  VTableLoginChest::EntryPtr chest = VTableManager::Instance().GetLoginChestByID(id);
  if (!chest) {
    engine::Log::Error("[DailyRewardPool] no \"login_chest\" row " + std::to_string(id) + ": no reward drawn");
    return {};
  }
  auto pool = DevCore::WeightPool<DailyRewardPool::Item>::Gen(VTableLoginChestEntry::ItemIdCount);
  // Each chest starts its own generator from the same seed, so the same id given twice draws the
  // same item twice.
  if (seed) pool.RandomGen = std::make_unique<SeededRandom>(*seed);
  for (int i = 0; i < VTableLoginChestEntry::ItemIdCount; ++i)
    pool.PushItem({VTableUtil::GetItemTypeById(chest->GetItemIdByIndex(i)), chest->GetItemNumByIndex(i)},
                  chest->GetItemWeightByIndex(i));
  pool.Prepare();
  DailyRewardPool::Item drawn;
  if (!pool.Random(false, drawn)) return {};
  return drawn;
}

}  // namespace

// No ids give an empty list. Coins of 20 and 30 from two chests become one entry of 50, placed
// where the type first appeared.
std::vector<DailyRewardPool::Item> DailyRewardPool::GetRewardConfig(std::span<const int> ids,
                                                                    std::optional<int32_t> seed) {
  std::vector<Item> merged;
  for (int id : ids) {
    Item drawn = Draw(id, seed);
    if (ids.size() == 1) return {drawn};
    auto same = std::find_if(merged.begin(), merged.end(), [&](const Item& i) { return i.type == drawn.type; });
    if (same == merged.end()) merged.push_back(drawn);
    else same->count += drawn.count;
  }
  return merged;
}

}  // namespace VDailyRewardLogic
