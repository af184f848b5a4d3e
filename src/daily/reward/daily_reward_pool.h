// VDailyRewardLogic.DailyRewardPool: the weighted draw over the chests of the "login_chest" table. Each
// chest id draws one of its seven slots with probability weight / sum of the positive weights; several
// ids are merged by item type in the order the types first appear. The coin video's chest asks for one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gamedata/tables/item_type.h"

namespace VDailyRewardLogic {

class DailyRewardPool {
 public:
  struct Item {
    ItemType type = ItemType::COIN;
    int count = 0;
    bool operator==(const Item&) const = default;
  };

  // A chest whose weights are all 0 or less, or an id of no row (logged), yields (COIN, 0).
  // `seed` fixes the draws (tests); none draws from the clock-seeded generator of each pool.
  static std::vector<Item> GetRewardConfig(std::span<const int> ids, std::optional<int32_t> seed = std::nullopt);
};

}  // namespace VDailyRewardLogic
