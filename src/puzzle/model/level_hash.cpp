/*
 * Hashes a level's printed bytes, so its hash holds only while engine::Json prints the same text.
 */
#include "puzzle/model/level_hash.h"

namespace puzzle {

int32_t Fnv1a32(std::string_view text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

int32_t LevelContentHash(const engine::Json& level) { return Fnv1a32(level.dump()); }

}  // namespace puzzle
