// Component: behaviour attached to a GameObject, with the lifecycle hooks the scene calls.
// Hooks run on the main thread only. Order for one component:
//   OnCreated (once, when its object is first active in the hierarchy), OnEnabled,
//   OnStart (once, before its first OnUpdate), OnUpdate / OnLateUpdate each frame,
//   OnDisabled, OnDestroyed (once, at the end of the frame it was destroyed in; only if OnCreated ran).
// Routines hosted on a component stop when its object is deactivated or destroyed, not when the
// component alone is disabled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {

class Fields;
class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& Name() const;
  // The name this component's class is registered under for scene files ("" when not registered).
  std::string_view TypeName() const;

  // State
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsCreated() const { return created_; }
  bool IsDestroying() const { return destroying_; }

  // Lookup on the same object
  template <class T> T* GetComponent() const;
  template <class T> T* AddComponent();

  // Routines
  // Runs the routine at once up to its first wait. An inactive object starts nothing (warning, empty handle).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  int RunningRoutineCount() const { return static_cast<int>(routines_.size()); }

  // Serialized fields: read from scene files, written when a tree is copied. Declare each field once here.
  virtual void VisitFields(Fields& fields) {}

  // Lifecycle
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

 protected:
  // Tells the scene that something laid out or drawn changed (see Scene::Revision). Every setter of
  // placement or appearance goes through Assign, or calls MarkChanged itself.
  void MarkChanged() const;
  template <class T>
  void Assign(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    MarkChanged();
  }

 private:
  friend class GameObject;
  friend class Scene;
  friend class RoutineScheduler;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnabled has run and OnDisabled has not
  bool destroying_ = false;
  int liveIndex_ = -1;  // slot in the scene's update list
  std::vector<struct RoutineState*> routines_;
};

}  // namespace engine
