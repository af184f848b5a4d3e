// KivSDK::ObjectPool: plain (non-scene) objects kept for reuse by type, newest idle object first.
// The pool owns every object it makes, so a pointer from Get stays valid while the pool lives; a
// caller gives it back with Return once. A second return is ignored (logged), so one object is never
// handed out twice. SharedObjectPool is the run's one pool (the bundle loader's records). Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/core/singleton.h"
#include "foundation/core/type_name.h"

namespace KivSDK {

class ObjectPool;

// Hooks of a pooled plain object.
class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  // The pool is being destroyed while this object waits in it.
  virtual void WillDestroy(ObjectPool& pool) = 0;
  // Called by Get, on reused and on new objects alike.
  virtual void WillReuse() = 0;
};

class ObjectPool {
 public:
  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  virtual ~ObjectPool() = default;

  // The newest idle T, else a new one; WillReuse is called on it either way.
  template <class T> T* Get();
  // By a type that Get<T> has made before (the pool knows how to make it); null, logged, otherwise.
  virtual IPooledObject* Get(std::type_index type);
  // Back on the stack of `type` (its own run-time type for the short form). Objects this pool did not
  // make, and objects already idle, are refused with a log line.
  virtual void Return(std::type_index type, IPooledObject* object);
  void Return(IPooledObject* object);
  // WillDestroy on every idle object (each stack from the newest), then the idle objects are freed.
  // Objects in use stay valid.
  virtual void Destroy();
  // "Pool:", then "[{type}] count:{idle}" per type.
  virtual void Dump() const;
  int IdleCount(std::type_index type) const;

 private:
  struct Kind {
    std::string name;
    std::function<std::unique_ptr<IPooledObject>()> make;
  };
  void Learn(std::type_index type, Kind kind);

  std::map<std::type_index, std::vector<IPooledObject*>> container;
  std::map<std::type_index, Kind> kinds;
  std::unordered_map<IPooledObject*, std::unique_ptr<IPooledObject>> owned;
  std::unordered_set<IPooledObject*> idle;
};

// The run's shared pool.
class SharedObjectPool : public Singleton<SharedObjectPool> {
 public:
  template <class T> T* Get() { return pool.Get<T>(); }
  void Return(IPooledObject* object) { pool.Return(object); }
  void Destroy() { pool.Destroy(); }
  void Dump() const { pool.Dump(); }
  ObjectPool& Pool() { return pool; }

 private:
  ObjectPool pool;
};

// --- templates -------------------------------------------------------------------------------

template <class T>
T* ObjectPool::Get() {
  static_assert(std::is_base_of_v<IPooledObject, T> && std::is_default_constructible_v<T>);
  const std::type_index type(typeid(T));
  if (!kinds.contains(type))
    Learn(type, Kind{.name = foundation::FullTypeName<T>(), .make = [] { return std::make_unique<T>(); }});
  IPooledObject* object = Get(type);
  if (T* typed = dynamic_cast<T*>(object)) return typed;
  // Something else was returned under T's type: it stays idle, the caller gets nothing.
  if (object) Return(type, object);
  return nullptr;
}

}  // namespace KivSDK
