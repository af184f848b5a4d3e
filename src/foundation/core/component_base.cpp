/*
 * Gives a component its object's bus endpoint, clip playback with a callback at the end, and click
 * handlers matched by object name. BindBtns collects the subclass's handlers through
 * ButtonHandlers, then walks the tree and looks up the name of each active button's object in that
 * table. OnDestroyed drops the listeners registered through GetEventComp, so an override has to
 * call this version for that to happen.
 */
#include "foundation/core/component_base.h"

#include "engine/ui/button.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/game_event_component.h"

namespace KivSDK {

VGameEventComponent* VBaseComponent::GetEventComp() {
  if (!eventComp) eventComp = VGameEventComponent::Create(gameObject(), nullptr);
  // Set on every call because the endpoint is shared: otherwise new listeners would be credited to
  // whichever component asked last.
  eventComp->SetRegistrant(*this);
  return eventComp.Get();
}

void VBaseComponent::OnDestroyed() {
  if (VGameEventComponent* endpoint = eventComp.Get()) endpoint->RemoveListenersOf(*this);
}

}  // namespace KivSDK

const std::function<void()>* ButtonHandlerTable::Find(std::string_view name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

float VComponentBase::PlayAnimation(std::string_view name, std::function<void()> callback) {
  auto* animation = GetComponent<engine::Animation>();
  const engine::AnimationClip* clip = animation ? animation->GetClip(name) : nullptr;
  if (!clip) {
    if (callback) callback();
    return 0;
  }
  animation->Play(name);
  if (callback) ComponentUtilExt::Delay(this, clip->length, std::move(callback));
  return clip->length;
}

void VComponentBase::StopAllAnimation() {
  if (auto* animation = GetComponent<engine::Animation>()) animation->Stop();
}

bool VComponentBase::IsAnimationPlaying(std::string_view name) const {
  auto* animation = GetComponent<engine::Animation>();
  return animation && animation->IsPlaying(name);
}

void VComponentBase::BindBtns(engine::GameObject& root) {
  ButtonHandlerTable table;
  ButtonHandlers(table);
  BindBranch(root, table);
}

void VComponentBase::BindBranch(engine::GameObject& node, const ButtonHandlerTable& table) {
  // An inactive node ends the walk for its whole subtree, so buttons shown later stay unbound
  // until BindBtns runs again over them.
  if (!node.ActiveSelf()) return;
  if (auto* button = node.GetComponent<engine::Button>())
    if (const std::function<void()>* handler = table.Find(node.Name())) button->AddClickListener(*handler);
  for (int i = 0; i < node.ChildCount(); ++i) BindBranch(*node.Child(i), table);
}
