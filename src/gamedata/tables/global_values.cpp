/*
 * Fetches the shared values from whichever game context is current.
 */
#include "gamedata/tables/global_values.h"

#include "foundation/context/game_context.h"

VGlobalValues& VGlobalValues::Current() { return KivSDK::GameContext::Current().Get<VGlobalValues>(); }
