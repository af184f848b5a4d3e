// VIntroSceneHighlight: lifts a world object (a map decoration) into a guide's UI layer. The object goes
// under an invisible fake button of its collider's size, its canvases and renderers are drawn in the UI
// layer above the guide, and it comes back to its parent, place, scale and drawing order afterwards.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class WorldRenderer;
}  // namespace engine

class VIntroSceneHighlight : public engine::Component {
 public:
  static constexpr int kUiLayer = 5;

  std::string StepID;
  std::function<void()> FakeCallback;
  float FakeButtonScale = 1;

  void Borrow(engine::RectTransform& parent, int baseOrder);
  void ReturnBack();
  engine::GameObject* FakeButton() const { return fakeButton.Get(); }
  // The layer of `g` and, with `includeChild`, of all its descendants, depth first.
  static void SetLayer(engine::GameObject& g, int layer, bool includeChild);

  void VisitFields(engine::Fields& fields) override;

 private:
  // Each canvas and renderer is restored by identity: one made or removed while lifted leaves the
  // others' orders right.
  struct Remembered {
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::WorldRenderer> renderer;
    std::string layer;
    int order = 0;
  };

  engine::Ref<engine::GameObject> originParent;
  engine::Vector3 originPos;
  engine::Vector3 originScale{1, 1, 1};
  std::vector<Remembered> origin;
  engine::Ref<engine::GameObject> fakeButton;
};
