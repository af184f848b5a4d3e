#include "engine/anim/animation.h"
#include "engine/core/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void RegisterEngineComponents() {
  ComponentRegistry::Register<Transform>("Transform");
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<Animation>("Animation");
  ComponentRegistry::Register<Button>("Button");
}

}  // namespace engine
