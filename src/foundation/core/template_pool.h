// TemplatePool: copies of any template kept for reuse, keyed by the template (the map's touch
// ripples). VSimpleObjectPool: a stack of copies of one template. Idle copies wait inactive under the
// pool's object (or the given parent); a copy that was destroyed while it waited is never handed out
// again. Main thread only.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

class TemplatePool : public engine::Component {
 public:
  // The one pool; made on a new object "TemplatePool" when there is none.
  static TemplatePool* Instance();

  // A copy at the scene root: the oldest idle one (activated) or a new one (the template's active state).
  engine::GameObject* Spawn(const engine::GameObject& templateObject, engine::Vector3 position = {},
                            float rotation = 0);
  template <class T> T* Spawn(const T& templateComponent) {
    engine::GameObject* copy = Spawn(templateComponent.gameObject());
    return copy ? copy->GetComponent<T>() : nullptr;
  }
  // Afterwards the template has at least `count` idle copies.
  void Preload(const engine::GameObject& templateObject, int count);
  // Back to its template's queue; a copy this pool did not hand out (or already took back) is destroyed.
  void Recycle(engine::GameObject* copy);
  int Count(const engine::GameObject& templateObject) const;
  // Destroys every idle copy and forgets the copies in use (recycling one later destroys it).
  void Clear();

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  std::map<int, std::deque<engine::Ref<engine::GameObject>>> _template2Objects;
  std::map<int, int> _object2Template;  // copy instance id -> template instance id
};

class VSimpleObjectPool {
 public:
  VSimpleObjectPool(engine::GameObject* parent, engine::GameObject* templateObject)
      : m_Parent(parent), templateObject(templateObject) {}
  // The newest idle copy, else a new one; detached to the scene root and active.
  engine::GameObject* GetObject();
  // Copies this pool did not make, or that already wait in it, are logged and destroyed.
  void ReturnObject(engine::GameObject* object);
  // Every child of `parent`, from the last to the first.
  void ReturnAllChildren(engine::GameObject& parent);

 private:
  engine::Ref<engine::GameObject> m_Parent;
  engine::Ref<engine::GameObject> templateObject;
  std::vector<engine::Ref<engine::GameObject>> inactiveInstances;
  std::map<int, bool> copies;  // instance id of each copy made -> it waits in the stack
};
