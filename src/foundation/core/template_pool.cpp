/*
 * Two pools that park idle copies inactive and hand them out again before instantiating new ones.
 * TemplatePool tracks each copy in use by instance id, so Recycle can find the queue it belongs
 * to; Spawn adds that entry and Recycle removes it. VSimpleObjectPool keeps one flag per copy
 * instead, telling whether it waits in the stack. Both hold idle copies through Refs and drop dead
 * ones only when they come up for reuse.
 */
#include "foundation/core/template_pool.h"

#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "foundation/context/game_context.h"

namespace {

struct TemplatePoolSlot {
  engine::Ref<TemplatePool> instance;
};

TemplatePoolSlot& Slot() { return KivSDK::GameContext::Current().Get<TemplatePoolSlot>(); }

// A Ref may still resolve while its object is being destroyed, so both tests are needed before
// reuse.
bool IsLive(const engine::Ref<engine::GameObject>& copy) { return copy && !copy->IsDestroying(); }

}  // namespace

TemplatePool* TemplatePool::Instance() {
  if (TemplatePool* pool = Slot().instance.Get()) return pool;
  return engine::GameObject::Create("TemplatePool")->AddComponent<TemplatePool>();
}

void TemplatePool::OnCreated() {
  TemplatePoolSlot& slot = Slot();
  if (slot.instance && slot.instance.Get() != this) {
    // A second pool removes its whole object and leaves the registered one in the slot.
    engine::Destroy(&gameObject());
    return;
  }
  slot.instance = this;
}

void TemplatePool::OnDestroyed() {
  // Only the registered pool empties the slot; a duplicate going away must not unregister the
  // first.
  if (Slot().instance.Get() == this) Slot().instance.Reset();
}

engine::GameObject* TemplatePool::Spawn(const engine::GameObject& templateObject, engine::Vector3 position,
                                        float rotation) {
  const int id = templateObject.InstanceId();
  auto& queue = _template2Objects[id];
  engine::GameObject* copy = nullptr;
  // Dead entries at the front are discarded on the way to the first live copy.
  while (!copy && !queue.empty()) {
    if (IsLive(queue.front())) copy = queue.front().Get();
    queue.pop_front();
  }
  if (copy) {
    // Detached first, so the local position and rotation are set at the scene root rather than
    // under the pool; activated last, once the copy is in place.
    copy->SetParent(nullptr, true);
    copy->transform().SetLocalPosition(position);
    copy->transform().SetLocalRotation(rotation);
    copy->SetActive(true);
  } else {
    copy = engine::Instantiate(templateObject, nullptr, false);
    copy->transform().SetLocalPosition(position);
    copy->transform().SetLocalRotation(rotation);
  }
  _object2Template[copy->InstanceId()] = id;
  return copy;
}

void TemplatePool::Preload(const engine::GameObject& templateObject, int count) {
  std::vector<engine::GameObject*> copies;
  // All copies are taken before any goes back; recycling inside this loop would hand out the same
  // copy each time. With 1 idle copy and a count of 3, one is reused, two are made and three end
  // up idle.
  for (int i = 0; i < count; ++i) copies.push_back(Spawn(templateObject));
  for (engine::GameObject* copy : copies) Recycle(copy);
}

void TemplatePool::Recycle(engine::GameObject* copy) {
  if (!copy) return;
  auto it = _object2Template.find(copy->InstanceId());
  if (it == _object2Template.end()) {
    engine::Destroy(copy);
    return;
  }
  _template2Objects[it->second].emplace_back(copy);
  // Without its entry, a second Recycle of the same copy takes the destroy branch instead of
  // queueing it twice.
  _object2Template.erase(it);
  copy->SetParent(&gameObject(), true);
  copy->SetActive(false);
}

int TemplatePool::Count(const engine::GameObject& templateObject) const {
  auto it = _template2Objects.find(templateObject.InstanceId());
  if (it == _template2Objects.end()) return 0;
  int n = 0;
  for (const engine::Ref<engine::GameObject>& copy : it->second) n += IsLive(copy);
  return n;
}

void TemplatePool::Clear() {
  for (auto& [id, queue] : _template2Objects)
    for (const engine::Ref<engine::GameObject>& copy : queue)
      if (IsLive(copy)) engine::Destroy(copy.Get());
  _template2Objects.clear();
  _object2Template.clear();
}

// --- VSimpleObjectPool -------------------------------------------------------------------------

engine::GameObject* VSimpleObjectPool::GetObject() {
  engine::GameObject* copy = nullptr;
  while (!copy && !inactiveInstances.empty()) {
    // Copied out of the stack, since pop_back destroys the element.
    engine::Ref<engine::GameObject> newest = inactiveInstances.back();
    inactiveInstances.pop_back();
    if (IsLive(newest)) copy = newest.Get();
  }
  if (!copy) {
    engine::GameObject* original = templateObject.Get();
    if (!original) {
      engine::Log::Error("[VSimpleObjectPool] the template is gone");
      return nullptr;
    }
    copy = engine::Instantiate(*original, nullptr, false);
  }
  // False marks the copy as in use, which ReturnObject requires before it takes it back.
  copies[copy->InstanceId()] = false;
  copy->SetParent(nullptr, true);
  copy->SetActive(true);
  return copy;
}

void VSimpleObjectPool::ReturnObject(engine::GameObject* object) {
  if (!object) return;
  auto it = copies.find(object->InstanceId());
  if (it == copies.end() || it->second) {
    engine::Log::Warning(object->Name() + " was returned to a pool it wasn't spawned from! Destroying.");
    // A copy already waiting here leaves the stack too, so it is never handed out destroyed.
    if (it != copies.end()) copies.erase(it);
    engine::Destroy(object);
    return;
  }
  it->second = true;
  object->SetParent(m_Parent.Get(), true);
  object->SetActive(false);
  inactiveInstances.emplace_back(object);
}

void VSimpleObjectPool::ReturnAllChildren(engine::GameObject& parent) {
  // Runs backwards because returning a child moves it to the pool's parent or destroys it; the
  // lower indices still to visit stay valid.
  for (int i = parent.ChildCount() - 1; i >= 0; --i) ReturnObject(parent.Child(i));
}
