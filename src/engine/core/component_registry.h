// Component types by name, for scene files: "Image", "Button", or a game class such as "VMainSplashDialog".
// Each subsystem registers its scene-file components once at start-up.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/game_object.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<Component*(GameObject&)>;

  template <class T>
  static void Register(std::string name) {
    Factory factory;
    if constexpr (std::is_base_of_v<Transform, T>)
      factory = [](GameObject& o) -> Component* { return &o.ReplaceTransform<T>(); };
    else
      factory = [](GameObject& o) -> Component* { return o.AddComponent<T>(); };
    Add(std::move(name), std::type_index(typeid(T)), std::move(factory));
  }

  // Adds a component of the named type (or replaces the transform); null when the name is unknown.
  static Component* Create(std::string_view name, GameObject& object);
  static bool IsRegistered(std::string_view name);
  static std::string_view NameOf(const Component& component);

 private:
  static void Add(std::string name, std::type_index type, Factory factory);
};

// The engine's own scene-file components.
void RegisterEngineComponents();

}  // namespace engine
