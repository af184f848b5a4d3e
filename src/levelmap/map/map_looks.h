// Switching the looks of the map's views: a part the scene leaves out is skipped.
#pragma once

#include "engine/core/game_object.h"

namespace map_looks {

inline void Show(const engine::Ref<engine::GameObject>& part, bool on) {
  if (engine::GameObject* g = part.Get()) g->SetActive(on);
}

inline void Show(engine::Component* part, bool on) {
  if (part) part->gameObject().SetActive(on);
}

}  // namespace map_looks
