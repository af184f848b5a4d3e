// --crossword N: once start-up is over (the title is up), level N opens on the crossword screen with
// the game's tables, player record, preferences and snapshot folder, until the screen flow does it.
#pragma once

#include <memory>

class VGameRuntime;

namespace app {

void OpenCrosswordAfterStartup(VGameRuntime* runtime, int level);

}  // namespace app
