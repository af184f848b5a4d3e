// The map on its own (the program's --map N): chapter N over a plain drag area, on a scratch player
// record placed part-way through that chapter (the player's own save is not touched), until the map
// screen dialog exists. Drags scroll the map; taps ripple the water.
#pragma once

namespace levelmap {

// False, with the reason logged, when the tables, the chapter or the map scene cannot be had.
bool StartMapPreview(int chapterId);

}  // namespace levelmap
