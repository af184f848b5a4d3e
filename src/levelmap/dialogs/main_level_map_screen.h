// The map screen on its own (the program's --map N): chapter N's map with "Main_Map_Dialog" over it,
// on the scratch record of the map preview (the player's own save is not touched). Taps open the
// groups' pre-level dialogs and the chests' rewards; nothing starts a level.
#pragma once

namespace levelmap {

// False, with the reason logged, when the tables, the chapter, the map scene or the dialog cannot be had.
bool StartMapScreen(int chapterId);

}  // namespace levelmap
