/*
 * Wraps the shared object manager so that callers can name a pool by type or by string, both
 * ending at the same name. EnsurePool has to supply a kind's template before Fetch can hand out
 * its objects. Recycle stills an object's tweens before giving it back, and without a manager it
 * destroys the object instead.
 */
#include "spelling/screen/spelling_pools.h"

#include "engine/assets/scene_file.h"
#include "engine/core/component.h"
#include "engine/tween/tweens.h"

namespace spelling_pools {

// Goes depth first: the object's own components, then each child's tree in the same way.
void KillTweensInTree(engine::GameObject& object) {
  for (int i = 0; i < object.ComponentCount(); ++i) engine::Tweens::Kill(object.ComponentAt(i));
  for (int i = 0; i < object.ChildCount(); ++i) KillTweensInTree(*object.Child(i));
}

void EnsurePool(ReusableObjectType type, const engine::GameObject& original) {
  ReusableObjectManager* pools = ReusableObjectManager::Instance();
  const std::string name = ReusableObjectTypeName(type);
  // A pool that exists but has no template does not stop here; it goes on to get one.
  if (!pools || (pools->HasPool(name) && pools->GetTemplate(name))) return;
  // The screen's template ends with the screen; the pools keep their own copy.
  engine::GameObject* copy = engine::Instantiate(original, &pools->gameObject());
  // The copy is named after its pool, as in "X_template" for pool "X", and kept inactive so that
  // it serves only as a source for copies.
  copy->SetName(name + "_template");
  copy->SetActive(false);
  ReusableObjectManager::Reusable entry;
  entry.templateObject = copy;
  entry.type = type;
  pools->AddPool(entry);
}

engine::GameObject* Fetch(const std::string& name, engine::GameObject* parent) {
  ReusableObjectManager* pools = ReusableObjectManager::Instance();
  engine::GameObject* o = pools ? pools->Fetch(name) : nullptr;
  if (!o) return nullptr;
  // Parented before it is activated, so it wakes up already in its place in the tree.
  o->SetParent(parent, false);
  o->SetActive(true);
  return o;
}

engine::GameObject* Fetch(ReusableObjectType type, engine::GameObject* parent) {
  return Fetch(ReusableObjectTypeName(type), parent);
}

void Recycle(const std::string& name, engine::GameObject* object) {
  // An object already being destroyed must not enter a pool, which would later hand out a dead
  // object.
  if (!object || object->IsDestroying()) return;
  KillTweensInTree(*object);
  if (ReusableObjectManager* pools = ReusableObjectManager::Instance()) pools->Recycle(name, object);
  else engine::Destroy(object);
}

void Recycle(ReusableObjectType type, engine::GameObject* object) { Recycle(ReusableObjectTypeName(type), object); }

engine::GameObject* GetTemplate(ReusableObjectType type) {
  ReusableObjectManager* pools = ReusableObjectManager::Instance();
  return pools ? pools->GetTemplate(ReusableObjectTypeName(type)) : nullptr;
}

}  // namespace spelling_pools
