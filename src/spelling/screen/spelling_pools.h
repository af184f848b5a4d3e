// SpellingPools: the object pools of the spelling screen's slot cells, grid letters and hint masks,
// kept across screens so a new level makes no new objects once they are warm. Each kind is cloned
// from its template; an object returned to its pool has every tween of its tree killed first, so a
// fall cut short on one level never reaches the next. Unknown names destroy what is returned.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

enum class ReusableObjectType { LetterView = 1, ChooseAreaLetter = 4, LetterHintMask = 7 };
const char* PoolName(ReusableObjectType type);

class SpellingPools final : public engine::EngineService {
 public:
  explicit SpellingPools(engine::Engine&) {}
  static SpellingPools& Get() { return engine::Engine::Current().GetService<SpellingPools>(); }

  // The first template given for a name is kept (a copy, under the pools' own root).
  void AddTemplate(const std::string& name, const engine::GameObject& original);
  engine::GameObject* GetTemplate(const std::string& name) const;
  bool HasPool(const std::string& name) const { return templates_.contains(name); }

  // A pooled object (or a new clone), active, under `parent`; null for an unknown name.
  engine::GameObject* Fetch(const std::string& name, engine::GameObject* parent);
  // Back to its pool, inactive and still; destroyed when the name has no pool.
  void Recycle(const std::string& name, engine::GameObject* object);
  int FreeCount(const std::string& name) const;
  int Created() const { return created_; }

 private:
  engine::GameObject* Root();

  engine::Ref<engine::GameObject> root_;
  std::map<std::string, engine::Ref<engine::GameObject>> templates_;
  std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> free_;
  int created_ = 0;
};

// Kills every tween whose target is a component of the object's tree.
void KillTweensInTree(engine::GameObject& object);
