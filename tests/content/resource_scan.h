// What the content tests read: the game's sources with their comments blanked (a name in an example is
// not a use), the scene files under resources/ parsed once, and the report of names that nothing ships.
#pragma once

#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace content {

// A name and where it is asked for ("src/ui/x.cpp", "resources/Dialogs/X.prefab", "the audio manager").
struct Use {
  std::string name;
  std::string where;
};

struct SourceFile {
  std::string path;  // relative to the project
  std::string text;  // comments replaced by spaces; string literals kept
};

struct SceneFile {
  std::string path;  // relative to the project
  engine::Json root;
};

std::filesystem::path ProjectRoot();
std::filesystem::path ResourceRoot();

// Every .h and .cpp under src/.
const std::vector<SourceFile>& Sources();
std::string BlankComments(std::string_view code);
// Capture group `group` of every match on a line of a source (a name split over lines is not seen).
std::vector<Use> FindInSources(const std::regex& pattern, int group = 1);
// The string literals inside each match's group (a braced list of names, say).
std::vector<Use> LiteralsInSources(const std::regex& pattern, int group = 1);

// A JSON file; a discarded value (not an object) when unreadable.
engine::Json ReadJson(const std::filesystem::path& file);

// Every .prefab under resources/.
const std::vector<SceneFile>& Scenes();
// Calls `visit` for every object of the tree with its component type ("" for a node, or for a pool entry
// whose "type" is a number).
using ComponentVisit = std::function<void(const SceneFile&, const engine::Json&, const std::string&)>;
void ForEachComponent(const ComponentVisit& visit);
void ForEachComponent(const SceneFile& scene, const ComponentVisit& visit);

// A sprite path as the sprite library resolves it: "Sprites/Map/claw" finds claw.svg (or .png, .jpg),
// "Textures/words:A" an image of the atlas folder, and "Textures/words" is the atlas itself.
bool SpriteShipped(const std::string& path);

// Pop-up candidates whose screens come with features still to be built (the weekend ranking and the share
// reward): their request events have no listener yet, so nothing pushes them.
const std::set<std::string>& DialogsStillToCome();

// One line per missing name, with the places that ask for it; empty when every name exists.
std::string Missing(const std::vector<Use>& uses, const std::function<bool(const std::string&)>& exists);

}  // namespace content
