// TreeRunner: the component that ticks one behaviour tree each frame with the scaled frame time. The
// component's enabled flag is the tree's pause: disabled, the tree keeps its branch and is not ticked.
#pragma once

#include <memory>

#include "engine/bt/behavior_tree.h"
#include "engine/core/component.h"

namespace engine::bt {

class TreeRunner final : public Component {
 public:
  void SetTree(std::unique_ptr<BehaviorTree> tree) { tree_ = std::move(tree); }
  BehaviorTree* Tree() const { return tree_.get(); }
  void OnUpdate() override;

 private:
  std::unique_ptr<BehaviorTree> tree_;
};

}  // namespace engine::bt
