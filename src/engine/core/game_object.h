// GameObject: a named node of the scene tree. It owns its children and its components; index 0 of the
// components is always its Transform (or a subclass). Destruction is deferred to the end of the frame.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // Creation: under `parent`, or as a root of the current scene. Local placement starts at identity.
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  ~GameObject() override;

  // Identity
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& GetScene() const { return *scene_; }
  // Path from the root, "Root/Child/Leaf"; for logs and dumps.
  std::string Path() const;

  // Active state
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Layer: a number (0-31) that input and tools may group objects by; "UI" is 5. A new object takes 0,
  // children made under a parent take nothing from it.
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // Hierarchy
  GameObject* Parent() const { return parent_; }
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  GameObject* Child(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // Descendant by relative path "a/b/c" (names, first match at each level), or null.
  GameObject* Find(std::string_view path) const;
  GameObject* FindChild(std::string_view name) const;
  bool IsDescendantOf(const GameObject* ancestor) const;

  // Components
  template <class T> T* AddComponent();
  // Adds a component by its registered type name; null (and an error log) when unknown.
  Component* AddComponent(std::string_view typeName);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  // This object first, then descendants depth-first; inactive objects only when asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  Component* ComponentAt(int index) const { return components_[index].get(); }
  Transform& transform() const { return *static_cast<Transform*>(components_[0].get()); }
  // Swaps the Transform for a subclass (the UI's rect transform), keeping local placement.
  template <class T> T& ReplaceTransform();

  // Lifetime
  bool IsDestroying() const { return destroying_; }

 private:
  friend class Scene;
  friend class Component;
  GameObject(std::string name, Scene* scene);

  Component* Attach(std::unique_ptr<Component> component);
  void SetTransform(std::unique_ptr<Transform> transform);
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  void UpdateActiveInHierarchy(bool parentActive);

  std::string name_;
  Scene* scene_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  int layer_ = 0;
};

// Marks for destruction at the end of the frame (children and components go with an object).
void Destroy(GameObject* object);
void Destroy(Component* component);

// --- templates -------------------------------------------------------------------------------

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  static_assert(!std::is_base_of_v<Transform, T>, "use ReplaceTransform for transforms");
  return static_cast<T*>(Attach(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t) out.push_back(t);
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T& GameObject::ReplaceTransform() {
  static_assert(std::is_base_of_v<Transform, T>);
  if (auto* existing = dynamic_cast<T*>(components_[0].get())) return *existing;
  auto fresh = std::make_unique<T>();
  T& ref = *fresh;
  SetTransform(std::move(fresh));
  return ref;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T>
T* Component::AddComponent() {
  return owner_->AddComponent<T>();
}

}  // namespace engine
