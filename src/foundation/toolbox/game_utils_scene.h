// GameUtils on the scene: hierarchy searches, components got or added, children removed, UI rectangle
// edges, graphic colours, and a placement dump for logs. Main thread only.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class Graphic;
class RectTransform;
class Text;
}  // namespace engine

namespace GameUtils {

// Hierarchy and components
template <class T> T* GetOrAddComponent(engine::GameObject& object) {
  T* found = object.GetComponent<T>();
  return found ? found : object.AddComponent<T>();
}
template <class T> T* GetOrAddComponent(engine::Component& component) { return GetOrAddComponent<T>(component.gameObject()); }
// The first T among the parent's descendants, children in order, each before its own children;
// the parent itself is not searched. Inactive objects count.
template <class T> T* FindChildTypeRecursive(const engine::GameObject& parent);
// Children in order: one named `name` becomes the result and a later one so named replaces it; while
// there is no result, each child's subtree is searched the same way after the child itself.
engine::GameObject* FindChildRecursive(const engine::GameObject& parent, std::string_view name);
// The first object named `name` that carries a T: each child, then its subtree, in order.
template <class T> T* FindChildRecursiveNameAndType(const engine::GameObject& parent, std::string_view name);
// The T on the descendant at the slash-separated name path below the root.
template <class T> T* FindChindComponentByName(const engine::GameObject* root, std::string_view path) {
  engine::GameObject* node = root ? root->Find(path) : nullptr;
  return node ? node->GetComponent<T>() : nullptr;
}
template <class T> T* FindParentType(const engine::GameObject& node) { return node.GetComponentInParent<T>(); }
template <class T> T* GetComponentInSelfOrChild(const engine::GameObject& node) {
  return node.GetComponentInChildren<T>(true);
}
void FindAndSetText(const engine::GameObject* root, std::string_view path, std::string text);
// Detaches and destroys every child, from the last to the first, except the objects of `kept`.
void RemoveAllChildren(engine::GameObject& parent, std::span<engine::Component* const> kept = {});
// Removes all children, then a copy of the scene resource `resourceName` under the root; null when none.
engine::GameObject* ReplaceChildByTemplate(engine::GameObject& root, std::string_view resourceName);
// "/Root/Child/Leaf".
std::string GetObjectPath(const engine::GameObject& object);
// Appends the parent, its parent, ... up to the root.
void GetParents(const engine::GameObject& node, std::vector<engine::GameObject*>& list);
// Every graphic below the root (itself included) on an object without a button stops taking touches.
void DisableRaycastTargetRecursive(engine::GameObject& root);
// Without saved states: records every button's interactable state below the root (inactive ones too)
// by instance id, sets them all to `enabled` and answers the record; with them: restores each one.
std::map<int, bool> SetAllButtonsEnabled(engine::GameObject& root, const std::map<int, bool>* saved, bool enabled);

// UI rectangles and colours
void SetTop(engine::RectTransform& rect, float top);
void SetBottom(engine::RectTransform& rect, float bottom);
void SetLeft(engine::RectTransform& rect, float left);
void SetRight(engine::RectTransform& rect, float right);
engine::Color SetGraphicColorR(engine::Graphic& graphic, float value);
engine::Color SetGraphicColorG(engine::Graphic& graphic, float value);
engine::Color SetGraphicColorB(engine::Graphic& graphic, float value);
engine::Color SetGraphicColorA(engine::Graphic& graphic, float value);
// "#" + hex in 3, 4, 6 or 8 digits (RGB, RGBA, RRGGBB, RRGGBBAA); black with a warning otherwise.
engine::Color ColorValue(std::string_view hex);
// "<color=#RRGGBBAA>text</color>".
std::string ColorText(std::string_view text, engine::Color color);
inline engine::Vector2 SameVector2(float v) { return {v, v}; }
inline engine::Vector3 SameVector3(float v) { return {v, v, v}; }
// Half the world distance between the bottom-left and top-right corners.
float CaleWorldRaduis(const engine::RectTransform& rect);

// Debug
// Name, world and local position, scale and rotation, and the rectangle's anchors, offsets, pivot and size.
std::string ToLog(const engine::GameObject& node);

// --- templates -------------------------------------------------------------------------------

template <class T>
T* FindChildTypeRecursive(const engine::GameObject& parent) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    engine::GameObject* child = parent.Child(i);
    if (T* found = child->GetComponent<T>()) return found;
    if (T* found = FindChildTypeRecursive<T>(*child)) return found;
  }
  return nullptr;
}

template <class T>
T* FindChildRecursiveNameAndType(const engine::GameObject& parent, std::string_view name) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    engine::GameObject* child = parent.Child(i);
    if (child->Name() == name)
      if (T* found = child->GetComponent<T>()) return found;
    if (T* found = FindChildRecursiveNameAndType<T>(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace GameUtils
