// `--level N` and `--crossword N`: once the start-up is over, the screen flow starts level N on the
// spelling or the crossword screen, as a tap on Play would, and the game goes on from there.
// These options are for looking at any level, so the run plays on a scratch copy of the data
// folder: nothing it earns or spends reaches the player's own record. A level beyond the record's
// reach puts the scratch record at that level, its earlier sections done and their chests taken,
// so the return to the map does not replay (and pay) every section on the way.
#pragma once

class VGameRuntime;

namespace runtime {

void StartLevelAfterStartup(VGameRuntime* runtime, int level, bool spelling);

}  // namespace runtime
