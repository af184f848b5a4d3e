// Scene files: a JSON tree of nodes, each with its name, active switch, transform, components (by
// registered type name, with their fields) and children. References between nodes are paths from the
// file's root, by names ("Panel/Close") or by child indices ("#0/2"). The same format copies live trees.
//
//   {"name": "Dialog", "active": true,
//    "transform": {"type": "Transform", "position": [0, 10, 0]},
//    "components": [{"type": "Button", "target": {"ref": "Panel/Close"}}],
//    "children": [ ... ]}
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/json.h"

namespace engine {

class Fields;
class GameObject;

class SceneFile {
 public:
  // Builds the tree under `parent` (or as a root). Hooks run once the whole tree is built and its
  // references resolved, in hierarchy order. `source` names the file in log lines.
  static GameObject* Build(const Json& tree, GameObject* parent, std::string_view source);
  // The tree as a scene file; references that leave the tree are written as {"ext": index} into `external`.
  static Json Write(const GameObject& root, std::vector<GameObject*>* external = nullptr);
  // Reads one plain record (a clip, a skeleton) from JSON through its fields; references are not resolved.
  static void ReadRecord(const Json& record, std::string_view source, const std::function<void(Fields&)>& visit);
};

// Deep copy of a tree with its components' fields; references inside the copy point into the copy,
// others keep pointing where they did. The copy keeps the original's active switch.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr, bool worldPositionStays = false);

}  // namespace engine
