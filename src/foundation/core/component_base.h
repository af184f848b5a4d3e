// The game's component bases. KivSDK::VBaseComponent gives a component its object's bus endpoint;
// VComponentBase adds quick access to its object and transforms, clip playback, and binding of
// buttons to methods by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/animation.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

class VGameEventComponent;

namespace KivSDK {

class VBaseComponent : public engine::Component {
 public:
  // The endpoint of this component's object, made on first use; all components of an object share it.
  // Listeners registered through it after this call belong to this component and go when it goes.
  VGameEventComponent* GetEventComp();
  void OnDestroyed() override;
  // Adds a new component of C to the same object.
  template <class C> C* Create() { return gameObject().AddComponent<C>(); }

 private:
  engine::Ref<VGameEventComponent> eventComp;
};

}  // namespace KivSDK

// Methods a class offers to BindBtns, by name; a subclass adds its own after its base's.
class ButtonHandlerTable {
 public:
  void Add(std::string name, std::function<void()> call) { handlers_[std::move(name)] = std::move(call); }
  const std::function<void()>* Find(std::string_view name) const;

 private:
  std::map<std::string, std::function<void()>, std::less<>> handlers_;
};

class VComponentBase : public KivSDK::VBaseComponent {
 public:
  // Access
  engine::GameObject* SceneObject() const { return &gameObject(); }
  engine::RectTransform* rectTransform() const { return dynamic_cast<engine::RectTransform*>(&transform()); }

  // Clips of the object's clip player
  // Plays clip `name` (stopping the others) and calls back after its length in game seconds; without
  // the player or the clip the callback runs at once and 0 is returned.
  float PlayAnimation(std::string_view name, std::function<void()> callback = nullptr);
  void StopAllAnimation();
  bool IsAnimationPlaying(std::string_view name) const;

  // Button binding
  // Every button under `root` (active branches only) whose object is named like one of this class's
  // handlers gets that handler as a click listener.
  void BindBtns(engine::GameObject& root);

 protected:
  virtual void ButtonHandlers(ButtonHandlerTable& table) {}

 private:
  void BindBranch(engine::GameObject& node, const ButtonHandlerTable& table);
};
