// The spelling screen's use of the object pools: its slot cells, grid letters and hint masks come from
// ReusableObjectManager, which keeps them across screens. The screen supplies each kind's template
// the first time (a copy the pools keep); an object given back has every tween of its tree killed
// first, so a fall cut short on one level never reaches the next.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "foundation/core/reusable_object_manager.h"

namespace spelling_pools {

// Adds the pool of `type` from a copy of `original` unless there is one.
void EnsurePool(ReusableObjectType type, const engine::GameObject& original);
// An active object of the pool under `parent`; null (logged) for an unknown pool.
engine::GameObject* Fetch(const std::string& name, engine::GameObject* parent);
engine::GameObject* Fetch(ReusableObjectType type, engine::GameObject* parent);
// Back to its pool, still; destroyed when the name has no pool.
void Recycle(const std::string& name, engine::GameObject* object);
void Recycle(ReusableObjectType type, engine::GameObject* object);
engine::GameObject* GetTemplate(ReusableObjectType type);

// Kills every tween whose target is a component of the object's tree.
void KillTweensInTree(engine::GameObject& object);

}  // namespace spelling_pools
