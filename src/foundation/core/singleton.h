// Singleton<T>: a component class with one registered instance per run, made on first use on a new
// object named with T's dotted class name ("KivSDK.HttpClient"). Once the registered component is
// destroyed, Instance() answers null for the rest of the run. The registration lives in the current
// engine's game context, so a new engine is a new run.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/context/game_context.h"
#include "foundation/core/component_base.h"
#include "foundation/core/type_name.h"


template <class T, class Base = VComponentBase>
class Singleton : public Base {
 public:
  static T* Instance();
  static bool IsDestroyed();
  static const std::string& FullName() { return foundation::FullTypeName<T>(); }

  void OnDestroyed() override {
    Base::OnDestroyed();
    if (KivSDK::GameContext* context = KivSDK::GameContext::TryCurrent()) context->Get<Slot>().isDestroyed = true;
  }

 protected:
  explicit Singleton(bool checkDuplicate = true);

 private:
  // The registration of T in one game context.
  struct Slot {
    engine::Ref<Singleton> instance;  // converted to T only once construction is over
    bool isDestroyed = false;
  };
  static Slot& CurrentSlot() { return KivSDK::GameContext::Current().Get<Slot>(); }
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
Singleton<T, Base>::Singleton(bool checkDuplicate) {
  Slot& slot = CurrentSlot();
  if (checkDuplicate && slot.instance) engine::Log::Error("Singleton " + FullName() + " duplicated");
  slot.instance = this;
}

template <class T, class Base>
T* Singleton<T, Base>::Instance() {
  Slot& slot = CurrentSlot();
  if (slot.isDestroyed) return nullptr;
  if (!slot.instance) engine::GameObject::Create(FullName())->template AddComponent<T>();
  return static_cast<T*>(slot.instance.Get());
}

template <class T, class Base>
bool Singleton<T, Base>::IsDestroyed() {
  return CurrentSlot().isDestroyed;
}
