// The kinds of items the player owns. Where a kind is text (file keys, tracking, icon pools) it is
// the member's name, as "COIN".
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
