// Copies of the animations a guide or a how-to-play page names by resource path. The path comes from a
// table or the step file: it is a key of the shipped resources, never a file path, so one that climbs
// ("..", "\") or starts at the root is refused with a log line like a missing one.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

bool IsIntroResourcePath(const std::string& path);
// The copy under `parent`, or null (logged with `who`).
engine::GameObject* InstantiateIntroResource(const std::string& path, engine::GameObject& parent, const std::string& who);
