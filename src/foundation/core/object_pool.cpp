/*
 * Hands out objects by type and takes them back, with ownership kept apart from availability:
 * `owned` holds what the pool made, while `container` and `idle` list what is waiting. Get and
 * Return must change `container` and `idle` together, since `idle` is what exposes a second
 * return. Learn has to know a type before Get can make one.
 */
#include "foundation/core/object_pool.h"

#include "engine/core/log.h"
#include "foundation/toolbox/format.h"

namespace KivSDK {

void ObjectPool::Learn(std::type_index type, Kind kind) { kinds.emplace(type, std::move(kind)); }

IPooledObject* ObjectPool::Get(std::type_index type) {
  IPooledObject* object = nullptr;
  if (auto it = container.find(type); it != container.end() && !it->second.empty()) {
    object = it->second.back();
    it->second.pop_back();
    // Without this the next Return of the object would be taken for a second one and ignored.
    idle.erase(object);
  } else if (auto kind = kinds.find(type); kind != kinds.end()) {
    std::unique_ptr<IPooledObject> made = kind->second.make();
    object = made.get();
    owned.emplace(object, std::move(made));
  } else {
    engine::Log::Error(std::string("[ObjectPool] cannot make an object of ") + type.name());
    return nullptr;
  }
  object->WillReuse();
  return object;
}

void ObjectPool::Return(std::type_index type, IPooledObject* object) {
  if (!object) return;
  if (!owned.contains(object)) {
    engine::Log::Error("[ObjectPool] refused an object this pool did not make: " + foundation::DottedName(typeid(*object)));
    return;
  }
  // The insert doubles as the test: it fails when the object is already idle, before the stack is
  // touched.
  if (!idle.insert(object).second) {
    engine::Log::Warning("[ObjectPool] ignored a second return of one " + foundation::DottedName(typeid(*object)));
    return;
  }
  container[type].push_back(object);
}

void ObjectPool::Return(IPooledObject* object) {
  if (object) Return(std::type_index(typeid(*object)), object);
}

// All hooks run before the first object is freed, so a WillDestroy may still reach other idle
// objects. `kinds` is kept, so Get can make new objects afterwards.
void ObjectPool::Destroy() {
  for (auto& [type, stack] : container) {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) (*it)->WillDestroy(*this);
  }
  for (auto& [type, stack] : container) {
    for (IPooledObject* object : stack) {
      idle.erase(object);
      owned.erase(object);
    }
  }
  container.clear();
}

void ObjectPool::Dump() const {
  engine::Log::Info("Pool:");
  for (const auto& [type, stack] : container) {
    auto kind = kinds.find(type);
    // A stack can exist for a type that was never learned, because Return accepts the type its
    // caller names; the run-time name stands in then.
    std::string name = kind != kinds.end() ? kind->second.name : type.name();
    engine::Log::Info(Format("[{0}] count:{1}", name, static_cast<int>(stack.size())));
  }
}

int ObjectPool::IdleCount(std::type_index type) const {
  auto it = container.find(type);
  return it == container.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace KivSDK
