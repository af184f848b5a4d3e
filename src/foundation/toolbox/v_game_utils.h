// The SDK layer's small random toolbox, with a generator of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/toolbox/random_generator.h"

namespace KivSDK::VGameUtils {

RandomSlot& SharedRandom();
template <class T>
void Shuffle(std::vector<T>& list) {
  ShuffleList(list, SharedRandom().Get());
}
// [0, max) and [min, max).
int32_t NextRandom(int32_t max);
int32_t NextRandom(int32_t min, int32_t max);
// [0, 1).
double NextDouble();

}  // namespace KivSDK::VGameUtils
