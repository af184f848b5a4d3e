/*
 * Hands out pooled objects and takes them back, reusing the latest recycled spare first and
 * copying the template only when no living spare is left.
 */
#include "puzzle/screen/screen_pool.h"

#include <string>

#include "engine/assets/scene_file.h"
#include "engine/core/log.h"

void ScreenPool::SetTemplate(ReusablePart kind, engine::GameObject* templ) { templates_[Index(kind)] = templ; }

engine::GameObject& ScreenPool::Store() {
  if (!store_) {
    // Made on first use and kept inactive, so whatever waits under it is inactive too.
    engine::GameObject* store = engine::GameObject::Create("PoolStore", &gameObject());
    store->SetActive(false);
    store_ = store;
  }
  return *store_.Get();
}

engine::GameObject* ScreenPool::Fetch(ReusablePart kind, engine::GameObject* parent) {
  auto& spare = spare_[Index(kind)];
  engine::GameObject* object = nullptr;
  // A spare may have been destroyed while it waited; its reference is then null and is dropped.
  while (!spare.empty() && !object) {
    object = spare.back().Get();
    spare.pop_back();
  }
  if (!object) {
    engine::GameObject* templ = templates_[Index(kind)].Get();
    if (!templ) {
      engine::Log::Error("[ScreenPool]no template for kind " + std::to_string(static_cast<int>(kind)));
      return nullptr;
    }
    object = engine::Instantiate(*templ, parent, false);
  } else {
    object->SetParent(parent, false);
  }
  object->SetActive(true);
  for (IPooledPart* part : object->GetComponents<IPooledPart>()) part->OnFetch();
  return object;
}

// The kind must be the one the object was fetched with, since nothing here checks it. OnRecycle
// runs while the object still has its old parent.
void ScreenPool::Recycle(ReusablePart kind, engine::GameObject* object) {
  if (!object || object->IsDestroying()) return;
  for (IPooledPart* part : object->GetComponents<IPooledPart>()) part->OnRecycle();
  object->SetActive(false);
  object->SetParent(&Store(), false);
  spare_[Index(kind)].push_back(object);
}
