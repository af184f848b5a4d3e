/*
 * Checks a resource path, then copies its prefab under the parent; a refused path, an unknown one
 * and a failed copy all end in a warning and null.
 */
#include "tutorial/intro_resource.h"

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

bool IsIntroResourcePath(const std::string& path) {
  // Two dots are refused anywhere in the path, so "a/../b" fails and "a..b" does too.
  return !path.empty() && path.front() != '/' && path.find("..") == std::string::npos &&
         path.find('\\') == std::string::npos;
}

engine::GameObject* InstantiateIntroResource(const std::string& path, engine::GameObject& parent, const std::string& who) {
  if (!IsIntroResourcePath(path)) {
    // Refused text can have any length, so at most 80 characters of it are logged.
    engine::Log::Warning("[IntroLog] " + who + ": no usable resource path \"" + path.substr(0, 80) + "\"");
    return nullptr;
  }
  engine::Resources& resources = engine::Engine::Current().GetResources();
  engine::GameObject* copy = resources.HasPrefab(path) ? resources.Instantiate(path, &parent) : nullptr;
  if (!copy) engine::Log::Warning("[IntroLog] " + who + ": the resource " + path + " did not load");
  return copy;
}
