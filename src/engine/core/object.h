// Base of everything that lives in the scene (objects and components), and the weak handle Ref<T>.
// A Ref answers null once its target has been freed, which happens at the end of the frame it was destroyed in.
#pragma once

#include <cassert>
#include <memory>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int InstanceId() const { return instanceId_; }
  std::weak_ptr<void> LifeToken() const { return life_; }

 private:
  std::shared_ptr<int> life_;
  int instanceId_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : ptr_(target) {  // NOLINT: a raw pointer converts to its handle
    if (target) life_ = target->LifeToken();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const {
    T* p = Get();
    assert(p && "Ref used after its target was destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace engine
