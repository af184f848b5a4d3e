// PreBonusBirdModifier: gives a level-start bonus bird one of its pictures, drawn at random when the
// bird starts, on every image it names.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

class PreBonusBirdModifier : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> imgReplace;
  std::vector<std::string> textures;  // sprite resources

  void VisitFields(engine::Fields& fields) override;
  void OnStart() override;
};
