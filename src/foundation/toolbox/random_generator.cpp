/*
 * Hands out two random slots from the current game context and supplies the clock seed.
 */
#include "foundation/toolbox/random_generator.h"

#include "foundation/context/game_context.h"
#include "foundation/toolbox/date_time.h"

int32_t ClockSeed() { return static_cast<int32_t>(static_cast<uint32_t>(DateTime::Now().Ticks())); }

namespace {
// A type of its own gives the toolbox a slot apart from RandomSlot's.
struct ToolboxRandom : RandomSlot {};
}  // namespace

RandomSlot& GlobalRandom() { return KivSDK::GameContext::Current().Get<RandomSlot>(); }
RandomSlot& SharedRandom() { return KivSDK::GameContext::Current().Get<ToolboxRandom>(); }
