// KivSDK::VGameRuntimeBase: the runtime root's logic registry. Each logic component lives on its own
// child object named after its class, and is found again by class.
#pragma once

#include <typeindex>
#include <unordered_map>

#include "foundation/core/logic_base.h"
#include "foundation/core/type_name.h"

namespace KivSDK {

class VGameRuntimeBase : public VComponentBase {
 public:
  // The engine's frame-rate target while the game runs; the opening video lifts it while it plays.
  static constexpr int kTargetFrameRate = 60;

  // The current engine's root; null before one is created or after it is gone.
  static VGameRuntimeBase* Current();
  // VGameRuntime.IsLoading: the start-up runs behind the loading overlay. False without a root.
  static bool IsGameLoading();
  bool IsLoading() const { return isLoading; }

  // Creates L on a new child object (its creation work, and so its subscriptions, run at once) and
  // records it; a second AddLogic of L replaces the record while the first stays in the scene.
  template <class L> L* AddLogic() { return Add<L>(true); }
  // As AddLogic, but the child object starts inactive, so the component's creation waits for activation.
  template <class L> L* AddLogicInactive() { return Add<L>(false); }
  template <class L> L* GetLogic() const;

 protected:
  // The root announces itself at creation, so the layers below it can read its state.
  void RegisterAsCurrent();
  bool isLoading = false;

 private:
  template <class L> L* Add(bool active);

  std::unordered_map<std::type_index, engine::Ref<VLogicBase>> logics;
};

template <class L>
L* VGameRuntimeBase::Add(bool active) {
  static_assert(std::is_base_of_v<VLogicBase, L>);
  engine::GameObject* child = engine::GameObject::Create(foundation::ShortTypeName<L>(), &gameObject());
  if (!active) child->SetActive(false);
  L* logic = child->AddComponent<L>();
  logics[std::type_index(typeid(L))] = logic;
  return logic;
}

template <class L>
L* VGameRuntimeBase::GetLogic() const {
  auto it = logics.find(std::type_index(typeid(L)));
  return it == logics.end() ? nullptr : dynamic_cast<L*>(it->second.Get());
}

}  // namespace KivSDK
