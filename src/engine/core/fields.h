// Fields: the visitor a component declares its serialized fields to, once, in VisitFields.
// A reader fills them from a scene file; a writer turns them into JSON when a tree is copied.
// References to other objects are by path inside the same file and are resolved after the whole
// tree is built, so a field may name a node that comes later in the file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

class Fields {
 public:
  virtual ~Fields() = default;
  virtual bool IsReading() const = 0;

  virtual void Value(std::string_view name, bool& v) = 0;
  virtual void Value(std::string_view name, int& v) = 0;
  virtual void Value(std::string_view name, int64_t& v) = 0;
  virtual void Value(std::string_view name, float& v) = 0;
  virtual void Value(std::string_view name, double& v) = 0;
  virtual void Value(std::string_view name, std::string& v) = 0;
  virtual void Value(std::string_view name, Vector2& v) = 0;
  virtual void Value(std::string_view name, Vector3& v) = 0;
  virtual void Value(std::string_view name, Color& v) = 0;
  virtual void Value(std::string_view name, Rect& v) = 0;
  virtual void Value(std::string_view name, std::vector<int>& v) = 0;
  virtual void Value(std::string_view name, std::vector<float>& v) = 0;
  virtual void Value(std::string_view name, std::vector<std::string>& v) = 0;
  virtual void Value(std::string_view name, Json& v) = 0;

  template <class E>
    requires std::is_enum_v<E>
  void Value(std::string_view name, E& e) {
    int i = static_cast<int>(e);
    Value(name, i);
    e = static_cast<E>(i);
  }

  // A reference to an object of the tree, or to a component of T on it (the first one).
  template <class T>
  void Value(std::string_view name, Ref<T>& ref) {
    Reference(name, ObjectOf(ref.Get()), [&ref](GameObject* o) { ref = Pick<T>(o); });
  }
  template <class T>
  void Value(std::string_view name, std::vector<Ref<T>>& refs) {
    std::vector<GameObject*> current;
    for (auto& r : refs) current.push_back(ObjectOf(r.Get()));
    ReferenceList(name, std::move(current), [&refs](const std::vector<GameObject*>& objects) {
      refs.clear();
      for (GameObject* o : objects) refs.push_back(Pick<T>(o));
    });
  }

  // A list of plain records, each with its own `void VisitFields(Fields&)`.
  template <class R>
    requires requires(R r, Fields& f) { r.VisitFields(f); }
  void Value(std::string_view name, std::vector<R>& records) {
    Records(
        name, records.size(), [&records](size_t n) { records.resize(n); },
        [&records](size_t i, Fields& f) { records[i].VisitFields(f); });
  }

 protected:
  // Reading: `assign` runs once references resolve (null when the path is missing or empty).
  // Writing: `current` is written as a path.
  virtual void Reference(std::string_view name, GameObject* current, std::function<void(GameObject*)> assign) = 0;
  virtual void ReferenceList(std::string_view name, std::vector<GameObject*> current,
                             std::function<void(const std::vector<GameObject*>&)> assign) = 0;
  // Reading: calls `resize` with the file's count, then visits each element; writing: visits `count` elements.
  virtual void Records(std::string_view name, size_t count, const std::function<void(size_t)>& resize,
                       const std::function<void(size_t, Fields&)>& visit) = 0;

 private:
  template <class T> static GameObject* ObjectOf(T* target);
  template <class T> static T* Pick(GameObject* object);
};

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {
template <class T>
GameObject* Fields::ObjectOf(T* target) {
  if constexpr (std::is_same_v<T, GameObject>) return target;
  else return target ? &target->gameObject() : nullptr;
}
template <class T>
T* Fields::Pick(GameObject* object) {
  if constexpr (std::is_same_v<T, GameObject>) return object;
  else return object ? object->GetComponent<T>() : nullptr;
}
}  // namespace engine
