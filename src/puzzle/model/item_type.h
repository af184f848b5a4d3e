// Item kinds of the player record, as the record numbers them. Kept here until the record's own header
// exists; the values are fixed by saved data and must not change.
#pragma once

enum class ItemType {
  NONE = -1,
  COIN = 0,
  RANDOM_HINT = 1,
  POINT_HINT = 2,
  MULTI_HINT = 3,
  PRE_BONUS = 4,
  SHUFFLE = 5,
  DECOR = 6,
  BLASTING = 7,
  COUNT = 8,
  STAR = 9,
  WEEKEND_SCORE = 10,
};
