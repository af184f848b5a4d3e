// The map on its own (the program's --map N): chapter N over a plain drag area, on a scratch player
// record placed part-way through that chapter (the player's own save is not touched). Drags scroll
// the map; taps ripple the water. The map screen builds on LoadMapPreview with its own touch area.
#pragma once

#include <optional>

class ChapterInfo;
class LevelMapManager;
class UserData;

namespace levelmap {

struct MapPreviewScene {
  LevelMapManager* manager = nullptr;
  ChapterInfo* chapter = nullptr;
  UserData* record = nullptr;  // the scratch record, alive as long as the scene
};

// The tables, the scratch record and the map scene, the chapter not yet set on the map; none, with
// the reason logged, when the tables, the chapter or the map scene cannot be had.
std::optional<MapPreviewScene> LoadMapPreview(int chapterId);

// LoadMapPreview with a plain drag area over the map and the chapter set; false when it cannot be had.
bool StartMapPreview(int chapterId);

}  // namespace levelmap
