// Screen captures: a component on a camera copies a screen rectangle into a texture after the camera's
// next render. One capture may be pending; a second request meanwhile is dropped.
#pragma once

#include <functional>
#include <memory>

#include "engine/assets/texture.h"
#include "engine/core/component.h"
#include "engine/ui/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/frame_renderer.h"

namespace DevCore {

class ScreenSnapshot : public engine::Component, public engine::ICameraPostRender {
 public:
  using Callback = std::function<void(std::shared_ptr<engine::Texture>)>;

  engine::Ref<engine::Transform> _r1, _r2;
  engine::Ref<engine::RectTransform> _target;
  engine::Ref<engine::RectTransform> _bound;  // optional: captures are clipped to it

  void Snapshot1(engine::RectTransform* target, Callback callback);
  void Snapshot1() { Snapshot1(_target.Get(), nullptr); }
  void Snapshot2(engine::Transform* r1, engine::Transform* r2, Callback callback);
  void Snapshot2() { Snapshot2(_r1.Get(), _r2.Get(), nullptr); }
  bool IsPending() const { return static_cast<bool>(_doScreenSnapshot); }

  // Whole screen pixels around two screen points: corners rounded up, sizes rounded up.
  static engine::Rect CaptureRect(engine::Vector2 a, engine::Vector2 b);

  void OnPostRender(engine::Camera& camera, const engine::FrameImage& frame) override;

 private:
  bool Begin();
  engine::Rect ScreenRectOf(const engine::RectTransform& rect) const;
  void Capture(engine::Rect screen, const engine::FrameImage& frame, const Callback& callback) const;

  engine::Ref<engine::Camera> _camera;
  std::function<void(const engine::FrameImage&)> _doScreenSnapshot;
  bool _init = false;
};

}  // namespace DevCore
