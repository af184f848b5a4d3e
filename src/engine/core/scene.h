// Scene: the root objects, the update list and the deferred-destruction queue. It calls every
// component hook, each inside its own exception guard, so a throwing hook is logged and the frame goes on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class GameObject;
class RoutineScheduler;

class Scene {
 public:
  explicit Scene(RoutineScheduler& routines);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Roots
  int RootCount() const { return static_cast<int>(roots_.size()); }
  GameObject* Root(int index) const { return roots_[index].get(); }
  // A root by name, or a descendant by path "Root/Child/Leaf".
  GameObject* Find(std::string_view path) const;
  int ObjectCount() const;

  // Frame phases
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();
  // Raised whenever objects or components are freed: what holds raw pointers into the scene across
  // a flush (the UI's draw list) compares it to know they may dangle.
  uint64_t FreeCount() const { return freeCount_; }
  // Raised by every change that can alter what the UI lays out or draws: placement, hierarchy,
  // active and enabled state, components coming and going, and the setters of what is drawn. The
  // UI reuses its layout and draw list while it stands still.
  uint64_t Revision() const { return revision_; }
  void MarkChanged() { ++revision_; }
  void BroadcastPause(bool paused);
  void BroadcastQuit();

  // Destroys every object now, with their hooks.
  void Clear();
  // Indented tree: names, active state, components, routines.
  std::string Dump() const;

 private:
  friend class GameObject;
  friend class Component;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);

  void MarkDestroy(GameObject& object);
  void MarkDestroy(Component& component);
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void ComponentBecameActive(Component& c);
  void ComponentBecameInactive(Component& c);
  void ComponentEnabledChanged(Component& c);
  void RunOnDestroyed(GameObject& object);
  void DisableForDestroy(GameObject& object);
  void AddLive(Component& c);
  void RemoveLive(Component& c);
  void CompactLive();
  std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);
  void AddRoot(std::unique_ptr<GameObject> object) {
    roots_.push_back(std::move(object));
    MarkChanged();
  }

  RoutineScheduler& routines_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> live_;
  int liveHoles_ = 0;
  struct PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
  };
  std::vector<PendingDestroy> destroyQueue_;
  uint64_t freeCount_ = 0;
  uint64_t revision_ = 0;
};

}  // namespace engine
