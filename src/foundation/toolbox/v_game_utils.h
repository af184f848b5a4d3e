// The SDK layer's small random toolbox; it draws from the run's SharedRandom(), as GameUtils does.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/toolbox/random_generator.h"

namespace KivSDK::VGameUtils {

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
