/*
 * Passes the frame's delta time to the tree, if one is set.
 */
#include "engine/bt/tree_runner.h"

#include "engine/core/time.h"

namespace engine::bt {

void TreeRunner::OnUpdate() {
  if (tree_) tree_->Tick(Time::DeltaTime());
}

}  // namespace engine::bt
