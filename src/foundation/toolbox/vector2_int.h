// A cell of the board: a 2D vector of integers.
#pragma once

#include <cstdint>

struct Vector2Int {
  int32_t x = 0, y = 0;

  constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const Vector2Int&) const = default;
};
