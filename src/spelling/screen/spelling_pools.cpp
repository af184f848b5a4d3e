#include "spelling/screen/spelling_pools.h"

#include "engine/assets/scene_file.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"

const char* PoolName(ReusableObjectType type) {
  switch (type) {
    case ReusableObjectType::LetterView: return "LetterView";
    case ReusableObjectType::ChooseAreaLetter: return "ChooseAreaLetter";
    case ReusableObjectType::LetterHintMask: return "LetterHintMask";
  }
  return "";
}

void KillTweensInTree(engine::GameObject& object) {
  for (int i = 0; i < object.ComponentCount(); ++i) engine::Tweens::Kill(object.ComponentAt(i));
  for (int i = 0; i < object.ChildCount(); ++i) KillTweensInTree(*object.Child(i));
}

engine::GameObject* SpellingPools::Root() {
  if (!root_) {
    engine::GameObject* root = engine::GameObject::Create("SpellingPools");
    root->SetActive(false);
    root_ = root;
  }
  return root_.Get();
}

void SpellingPools::AddTemplate(const std::string& name, const engine::GameObject& original) {
  if (auto it = templates_.find(name); it != templates_.end() && it->second) return;
  engine::GameObject* copy = engine::Instantiate(original, Root());
  copy->SetName(name + "_template");
  templates_[name] = copy;
}

engine::GameObject* SpellingPools::GetTemplate(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.Get();
}

engine::GameObject* SpellingPools::Fetch(const std::string& name, engine::GameObject* parent) {
  std::vector<engine::Ref<engine::GameObject>>& list = free_[name];
  while (!list.empty()) {
    engine::GameObject* o = list.back().Get();
    list.pop_back();
    if (!o || o->IsDestroying()) continue;
    o->SetParent(parent, false);
    o->SetActive(true);
    return o;
  }
  engine::GameObject* original = GetTemplate(name);
  if (!original) {
    engine::Log::Error("[pool]no pool named " + name);
    return nullptr;
  }
  engine::GameObject* o = engine::Instantiate(*original, parent);
  o->SetName(name);
  o->SetActive(true);
  ++created_;
  return o;
}

void SpellingPools::Recycle(const std::string& name, engine::GameObject* object) {
  if (!object || object->IsDestroying()) return;
  KillTweensInTree(*object);
  if (!HasPool(name)) {
    engine::Destroy(object);
    return;
  }
  object->SetActive(false);
  object->SetParent(Root(), false);
  free_[name].push_back(object);
}

int SpellingPools::FreeCount(const std::string& name) const {
  auto it = free_.find(name);
  return it == free_.end() ? 0 : static_cast<int>(it->second.size());
}
