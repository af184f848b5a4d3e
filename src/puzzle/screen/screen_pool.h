// The level screens' pooled parts (board cells, wheel letters, strip letters, flying letters): one
// list of spare objects per kind, copied from the kind's template when empty. A fetched object is
// active under the given parent and hears OnFetch; a recycled one hears OnRecycle, goes inactive and
// waits under the pool's own node. The game-wide pools replace this class through the same calls.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

enum class ReusablePart { LetterView = 0, ChooseAreaLetter = 1, LinkingAreaLetter = 2, FloatAreaLetter = 3, Count = 4 };

// Parts that reset themselves when they are handed out and when they come back.
class IPooledPart {
 public:
  virtual ~IPooledPart() = default;
  virtual void OnFetch() {}
  virtual void OnRecycle() {}
};

class ScreenPool : public engine::Component {
 public:
  void SetTemplate(ReusablePart kind, engine::GameObject* templ);
  // Null (logged) when the kind has no template.
  engine::GameObject* Fetch(ReusablePart kind, engine::GameObject* parent);
  template <class T>
  T* Fetch(ReusablePart kind, engine::GameObject* parent) {
    engine::GameObject* o = Fetch(kind, parent);
    return o ? o->GetComponent<T>() : nullptr;
  }
  void Recycle(ReusablePart kind, engine::GameObject* object);
  int SpareCount(ReusablePart kind) const { return static_cast<int>(spare_[Index(kind)].size()); }

 private:
  static size_t Index(ReusablePart kind) { return static_cast<size_t>(kind); }
  engine::GameObject& Store();

  std::array<engine::Ref<engine::GameObject>, static_cast<size_t>(ReusablePart::Count)> templates_;
  std::array<std::vector<engine::Ref<engine::GameObject>>, static_cast<size_t>(ReusablePart::Count)> spare_;
  engine::Ref<engine::GameObject> store_;
};
