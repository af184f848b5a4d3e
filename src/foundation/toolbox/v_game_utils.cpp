/*
 * Forwards each draw to the shared slot's generator, looked up anew so that a replaced one takes
 * effect.
 */
#include "foundation/toolbox/v_game_utils.h"

namespace KivSDK::VGameUtils {

int32_t NextRandom(int32_t max) { return SharedRandom().Get().Next(0, max); }
int32_t NextRandom(int32_t min, int32_t max) { return SharedRandom().Get().Next(min, max); }
double NextDouble() { return SharedRandom().Get().NextDouble(); }

}  // namespace KivSDK::VGameUtils
