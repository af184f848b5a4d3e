/*
 * Maintains the object tree: a parent owns its children, the scene owns the roots, and an object
 * owns its components, with the transform in slot 0. Changes of activity run down the tree through
 * UpdateActiveInHierarchy, which reports components to the scene. Hooks may change the tree during
 * that walk, so Create, Attach and SetParent finish the links before reporting.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  // Placed straight into slot 0 without Attach: the object is not in the tree yet, so Create
  // reports the transform once it is.
  auto t = std::make_unique<Transform>();
  t->owner_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  Scene& scene = parent ? parent->GetScene() : Engine::Current().GetScene();
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene));
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(object));
  } else {
    scene.AddRoot(std::move(object));
  }
  if (raw->activeInHierarchy_) scene.ComponentBecameActive(raw->transform());
  scene.MarkChanged();
  return raw;
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  // An object is active only if its ancestors are too: with A off and its child B on, B is
  // inactive, and turning A on activates both.
  bool now = activeSelf_ && parentActive && !destroying_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  scene_->MarkChanged();
  // Hooks may add components or children, or flip the state again: walk by index and re-check.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
    if (now) scene_->ComponentBecameActive(*components_[i]);
    else scene_->ComponentBecameInactive(*components_[i]);
  }
  for (size_t i = 0; i < children_.size() && activeInHierarchy_ == now; ++i)
    children_[i]->UpdateActiveInHierarchy(now);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsDescendantOf(this))) {
    Log::Error("[Scene] cannot move " + Path() + " under its own descendant " + parent->Path());
    return;
  }
  // Read before the move, because world values depend on the parent; read later, they would be
  // those under the new one.
  Vector3 worldPosition = transform().Position();
  float worldRotation = transform().Rotation();
  Vector3 lossyScale = transform().LossyScale();

  auto& from = scene_->SiblingsOf(*this);
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  // Holds ownership between the two lists; without it, erase would delete the object.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  scene_->MarkChanged();
  if (parent) parent->children_.push_back(std::move(self));
  else scene_->AddRoot(std::move(self));

  if (worldPositionStays) transform().ReparentKeepingWorld(worldPosition, worldRotation, lossyScale);
  // Left until last, so hooks run by the change see the new parent and final placement.
  UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

GameObject* GameObject::Child(int index) const {
  return index >= 0 && index < ChildCount() ? children_[index].get() : nullptr;
}

int GameObject::SiblingIndex() const {
  auto& list = scene_->SiblingsOf(const_cast<GameObject&>(*this));
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = scene_->SiblingsOf(*this);
  int from = SiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from < 0 || from == to) return;
  auto self = std::move(list[from]);
  // Erasing first makes the index the final position: moving A to 2 in A B C D gives B C D, then B
  // C A D.
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
  scene_->MarkChanged();
}

GameObject* GameObject::FindChild(std::string_view name) const {
  // Objects awaiting destruction are skipped, so a replacement with the same name can be found at
  // once.
  for (const auto& c : children_)
    if (c->name_ == name && !c->destroying_) return c.get();
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Empty parts and single dots stay on the same object, so a//./b equals a/b and an empty path
    // returns this object. Two dots do not step up; they are looked up as a child name.
    if (!part.empty() && part != ".") at = at->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

Component* GameObject::AddComponent(std::string_view typeName) {
  Component* c = ComponentRegistry::Create(typeName, *this);
  if (!c) Log::Error("[Scene] unknown component type " + std::string(typeName) + " on " + Path());
  return c;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  scene_->MarkChanged();
  // On an inactive object the component waits until UpdateActiveInHierarchy reports it.
  if (activeInHierarchy_) scene_->ComponentBecameActive(*raw);
  return raw;
}

void GameObject::SetTransform(std::unique_ptr<Transform> fresh) {
  Transform& old = transform();
  fresh->CopyPlacementFrom(old);
  fresh->owner_ = this;
  scene_->MarkChanged();
  scene_->ComponentBecameInactive(old);
  // Keeps the old transform alive until the new one fills slot 0, so the slot is not empty while
  // the old one is destroyed.
  std::unique_ptr<Component> keep = std::move(components_[0]);
  components_[0] = std::move(fresh);
  keep.reset();
  if (activeInHierarchy_) scene_->ComponentBecameActive(*components_[0]);
}

void Destroy(GameObject* object) {
  // Null is ignored. The object is only marked here; Engine::RunFrame has the scene flush
  // destroyed objects after the late hooks.
  if (object) object->GetScene().MarkDestroy(*object);
}

void Destroy(Component* component) {
  if (component) component->gameObject().GetScene().MarkDestroy(*component);
}

}  // namespace engine
