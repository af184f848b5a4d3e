// Singleton<T>: a component class with one registered instance per run, made on first use on a new
// object named with T's dotted class name ("KivSDK.HttpClient"). Once the registered component is
// destroyed, Instance() answers null for the rest of the run. A new engine is a new run.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/component_base.h"
#include "foundation/core/type_name.h"

namespace foundation {
// Forgets every singleton of this run (tests call it between cases that share an engine).
void ResetAllSingletons();
void RegisterSingletonReset(std::function<void()> reset);
}  // namespace foundation

template <class T, class Base = VComponentBase>
class Singleton : public Base {
 public:
  static T* Instance();
  static bool IsDestroyed();
  static const std::string& FullName() { return foundation::FullTypeName<T>(); }

  void OnDestroyed() override {
    Base::OnDestroyed();
    isDestroyed_ = true;
  }

 protected:
  explicit Singleton(bool checkDuplicate = true);

 private:
  static void SyncRun();

  static inline engine::Ref<Singleton> instance_;  // converted to T only once construction is over
  static inline bool isDestroyed_ = false;
  static inline uint64_t run_ = 0;
  static inline bool resetRegistered_ = false;
};

// A singleton manager with a request whitelist (empty: everything passes unless a precise match is asked).
template <class T>
class SingletonManagerBase : public Singleton<T> {
 public:
  bool InWhiteList(const std::string& key, bool precise) const {
    if (editorWhiteList.empty()) return !precise;
    if (editorWhiteList.contains(key)) return true;
    engine::Log::Error("request:" + key + " rejected by the whitelist");
    return false;
  }
  void InitLocalWhiteList() {}
  void WhiteListAppend(const std::vector<std::string>&) {}
  void WhiteListRemove(const std::vector<std::string>&) {}

 protected:
  using Singleton<T>::Singleton;
  std::set<std::string> editorWhiteList;
};

// --- templates -------------------------------------------------------------------------------

template <class T, class Base>
void Singleton<T, Base>::SyncRun() {
  if (!resetRegistered_) {
    resetRegistered_ = true;
    foundation::RegisterSingletonReset([] {
      instance_.Reset();
      isDestroyed_ = false;
      run_ = 0;
    });
  }
  engine::Engine* current = engine::Engine::TryCurrent();
  uint64_t run = current ? current->RunId() : 0;
  if (run_ != run) {
    run_ = run;
    instance_.Reset();
    isDestroyed_ = false;
  }
}

template <class T, class Base>
Singleton<T, Base>::Singleton(bool checkDuplicate) {
  SyncRun();
  if (checkDuplicate && instance_) engine::Log::Error("Singleton " + FullName() + " duplicated");
  instance_ = this;
}

template <class T, class Base>
T* Singleton<T, Base>::Instance() {
  SyncRun();
  if (isDestroyed_) return nullptr;
  if (!instance_) engine::GameObject::Create(FullName())->template AddComponent<T>();
  return static_cast<T*>(instance_.Get());
}

template <class T, class Base>
bool Singleton<T, Base>::IsDestroyed() {
  SyncRun();
  return isDestroyed_;
}
