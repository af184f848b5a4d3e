// `--level N` and `--crossword N`: once the start-up is over, the screen flow starts level N on the
// spelling or the crossword screen, as a tap on Play would, and the game goes on from there.
#pragma once

class VGameRuntime;

namespace app {

void StartLevelAfterStartup(VGameRuntime* runtime, int level, bool spelling);

}  // namespace app
