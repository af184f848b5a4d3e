// Content hash of a level object: 32-bit FNV-1a over the object's compact re-print (keys in file
// order). It only ties a saved snapshot to the level content, so it must be stable across runs,
// builds and platforms; std::hash is not.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/json.h"

namespace puzzle {
int32_t Fnv1a32(std::string_view text);
int32_t LevelContentHash(const engine::Json& level);
}  // namespace puzzle
