/*
 * Keeps two process-wide maps, name to factory and C++ type to name, so components can be created
 * from text and asked for their name.
 */
#include "engine/core/component_registry.h"

#include <map>
#include <unordered_map>

namespace engine {
namespace {
struct Registry {
  std::map<std::string, ComponentRegistry::Factory, std::less<>> byName;
  std::unordered_map<std::type_index, std::string> names;
};
Registry& Get() {
  static Registry registry;
  return registry;
}
}  // namespace

void ComponentRegistry::Add(std::string name, std::type_index type, Factory factory) {
  Registry& r = Get();
  // Copied because the next line moves the string. Registering the same pair again overwrites both
  // entries.
  r.names[type] = name;
  r.byName[std::move(name)] = std::move(factory);
}

Component* ComponentRegistry::Create(std::string_view name, GameObject& object) {
  Registry& r = Get();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second(object);
}

bool ComponentRegistry::IsRegistered(std::string_view name) { return Get().byName.contains(name); }

std::string_view ComponentRegistry::NameOf(const Component& component) {
  Registry& r = Get();
  // typeid gives the runtime class, so a subclass without its own registration gets an empty name.
  auto it = r.names.find(std::type_index(typeid(component)));
  return it == r.names.end() ? std::string_view() : std::string_view(it->second);
}

}  // namespace engine
