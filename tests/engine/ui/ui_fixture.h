// A UI test scene: a root canvas (with its raycaster) on the 1080 x 1920 design screen, and helpers to
// add rect nodes and images to it.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "support/engine_fixture.h"

namespace testing_support {

class UiTest : public EngineTest {
 protected:
  UiTest() {
    engine::Screen::Get().SetSize(1080, 1920);
    root_ = &engine::RectTransform::CreateObject("Canvas");
    canvas_ = root_->gameObject().AddComponent<engine::Canvas>();
    root_->gameObject().AddComponent<engine::GraphicRaycaster>();
  }

  // A node with fixed size centred on its anchor point.
  engine::RectTransform& Node(const std::string& name, engine::RectTransform* parent, engine::Vector2 position,
                              engine::Vector2 size) {
    engine::RectTransform& r = engine::RectTransform::CreateObject(name, &(parent ? parent : root_)->gameObject());
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return r;
  }
  engine::Image& ImageNode(const std::string& name, engine::RectTransform* parent, engine::Vector2 position,
                           engine::Vector2 size, engine::Color color = engine::Color::White()) {
    engine::Image* image = Node(name, parent, position, size).gameObject().AddComponent<engine::Image>();
    image->SetColor(color);
    return *image;
  }
  // Design-canvas point (origin at the centre) as a screen point on the 1080 x 1920 screen.
  static engine::Vector2 Screen(float x, float y) { return {540 + x, 960 + y}; }

  engine::RectTransform* root_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
};

}  // namespace testing_support
