/*
 * Stores a capture request as a closure and runs it with the finished frame after the camera has
 * rendered. The rectangle is worked out at that moment, so it follows objects that moved since the
 * request. Capture then clips it to the optional bound, converts it to frame pixels and hands a
 * texture to the callback. The callback is not called when a request is dropped or its objects are
 * gone by then; it gets null when there are no pixels to deliver.
 */
#include "ui/widgets/screen_snapshot.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/screen.h"
#include "foundation/toolbox/format.h"

namespace DevCore {

// The points may come in any order: (10.2, 20.7) and (30.5, 5.1) give x 11, y 6, width 21 and
// height 16.
engine::Rect ScreenSnapshot::CaptureRect(engine::Vector2 a, engine::Vector2 b) {
  return {std::ceil(std::min(a.x, b.x)), std::ceil(std::min(a.y, b.y)), std::ceil(std::fabs(a.x - b.x)),
          std::ceil(std::fabs(a.y - b.y))};
}

bool ScreenSnapshot::Begin() {
  if (!_init) {
    _camera = GetComponent<engine::Camera>();
    _init = true;
  }
  return !_doScreenSnapshot;  // a pending capture drops the new request
}

engine::Rect ScreenSnapshot::ScreenRectOf(const engine::RectTransform& rect) const {
  engine::Vector3 corners[4];
  rect.GetWorldCorners(corners);
  engine::Camera* camera = _camera.Get();
  // Corners 0 and 2 are diagonally opposite, so these two are enough for a rect that is not
  // rotated on screen.
  engine::Vector2 a = camera ? camera->WorldToScreenPoint(corners[0]).XY() : corners[0].XY();
  engine::Vector2 b = camera ? camera->WorldToScreenPoint(corners[2]).XY() : corners[2].XY();
  return CaptureRect(a, b);
}

void ScreenSnapshot::Snapshot1(engine::RectTransform* target, Callback callback) {
  if (!Begin() || !target) return;
  // The target may be destroyed before the render, so the closure holds a reference and tests it
  // there.
  engine::Ref<engine::RectTransform> ref = target;
  _doScreenSnapshot = [this, ref, callback](const engine::FrameImage& frame) {
    if (engine::RectTransform* t = ref.Get()) Capture(ScreenRectOf(*t), frame, callback);
  };
}

void ScreenSnapshot::Snapshot2(engine::Transform* r1, engine::Transform* r2, Callback callback) {
  if (!Begin() || !r1 || !r2) return;
  engine::Ref<engine::Transform> a = r1, b = r2;
  _doScreenSnapshot = [this, a, b, callback](const engine::FrameImage& frame) {
    if (!a || !b) return;
    engine::Camera* camera = _camera.Get();
    engine::Vector2 p = camera ? camera->WorldToScreenPoint(a->Position()).XY() : a->Position().XY();
    engine::Vector2 q = camera ? camera->WorldToScreenPoint(b->Position()).XY() : b->Position().XY();
    Capture(CaptureRect(p, q), frame, callback);
  };
}

void ScreenSnapshot::OnPostRender(engine::Camera&, const engine::FrameImage& frame) {
  if (!_doScreenSnapshot) return;
  auto capture = std::move(_doScreenSnapshot);
  // The slot is emptied before the call, so a callback can request the next capture. The explicit
  // null is needed because a moved-from std::function has an unspecified state.
  _doScreenSnapshot = nullptr;
  capture(frame);
}

void ScreenSnapshot::Capture(engine::Rect screen, const engine::FrameImage& frame, const Callback& callback) const {
  if (engine::RectTransform* bound = _bound.Get()) {
    engine::Rect b = ScreenRectOf(*bound);
    float x0 = std::max(screen.xMin(), b.xMin()), y0 = std::max(screen.yMin(), b.yMin());
    float x1 = std::min(screen.xMax(), b.xMax()), y1 = std::min(screen.yMax(), b.yMax());
    // Without the inner maximum, rectangles that do not meet would get a negative size: 0 to 10
    // against a bound of 20 to 30 gives width 0, not -10.
    screen = engine::Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
  }
  // Screen pixels (y up) to the picture's pixels (y down), at the picture's scale.
  const engine::Screen& s = engine::Screen::Get();
  float kx = static_cast<float>(frame.Width()) / static_cast<float>(s.Width());
  float ky = static_cast<float>(frame.Height()) / static_cast<float>(s.Height());
  // With a screen 1000 high and a frame 500 high, a rectangle from y 100 to 300 starts at row 500
  // - 150 = 350 and is 100 rows high.
  engine::Rect request{screen.x * kx, static_cast<float>(frame.Height()) - screen.yMax() * ky, screen.width * kx,
                       screen.height * ky};
  std::vector<uint32_t> pixels;
  engine::Rect got = frame.ReadPixels(request, pixels);  // a rectangle partly off the frame is clipped to it
  engine::Log::Info(Format("[ScreenSnapshot] x:{0} y:{1} w:{2} h:{3}", screen.x, screen.y, got.width, got.height));
  int w = static_cast<int>(got.width), h = static_cast<int>(got.height);
  if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * h) {
    if (callback) callback(nullptr);
    return;
  }
  // Sets the top byte, the alpha, to fully opaque.
  for (uint32_t& p : pixels) p |= 0xFF000000;  // RGB24: no alpha
  auto texture = std::make_shared<engine::Texture>(w, h, std::move(pixels));
  texture->name = "ScreenSnapshot";
  if (callback) callback(texture);
}

}  // namespace DevCore
