/*
 * Maps points between world units and output pixels for an orthographic view, and keeps a list of
 * enabled cameras per engine. OnEnabled and OnDisabled maintain that list; Main and
 * OffscreenCameras divide it by whether a camera has a target texture. View takes a snapshot of
 * position, half height and output size, and the point conversions take a fresh one per call, so a
 * CameraView held by a caller does not follow later camera changes.
 */
#include "engine/ui/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/offscreen/render_texture.h"
#include "engine/ui/screen.h"

namespace engine {
namespace {

// Live cameras of the current engine, in the order they were enabled.
struct CameraList final : EngineService {
  explicit CameraList(Engine&) {}
  std::vector<Camera*> cameras;
};

}  // namespace

// With a half height of 9.6 and a 1080 x 1920 screen there are 100 pixels per unit, so a view
// centred on the origin puts world (1, 0) at pixel (640, 960).
Vector2 CameraView::WorldToScreen(Vector2 world) const {
  float ppu = PixelsPerWorldUnit();
  return {(world.x - center.x) * ppu + screenWidth / 2, (world.y - center.y) * ppu + screenHeight / 2};
}

Vector2 CameraView::ScreenToWorld(Vector2 screen) const {
  float ppu = PixelsPerWorldUnit();
  return {(screen.x - screenWidth / 2) / ppu + center.x, (screen.y - screenHeight / 2) / ppu + center.y};
}

Camera* Camera::Main() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  auto& list = engine->GetService<CameraList>().cameras;
  for (Camera* c : list)
    if (c->main_ && !c->targetTexture_) return c;
  for (Camera* c : list)
    if (!c->targetTexture_) return c;
  return nullptr;
}

std::vector<Camera*> Camera::OffscreenCameras() {
  std::vector<Camera*> out;
  Engine* engine = Engine::TryCurrent();
  if (!engine) return out;
  for (Camera* c : engine->GetService<CameraList>().cameras)
    if (c->targetTexture_) out.push_back(c);
  return out;
}

CameraView Camera::View() const {
  if (targetTexture_)
    return {transform().Position().XY(), orthographicSize_, static_cast<float>(targetTexture_->Width()),
            static_cast<float>(targetTexture_->Height())};
  const Screen& screen = Screen::Get();
  return {transform().Position().XY(), orthographicSize_, static_cast<float>(screen.Width()),
          static_cast<float>(screen.Height())};
}

// The returned z is the offset from the camera's own z, which ScreenToWorldPoint adds back: for a
// camera at z -10, world z 0 becomes 10 and returns to 0.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector2 s = View().WorldToScreen(world.XY());
  return {s.x, s.y, world.z - transform().Position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector2 w = View().ScreenToWorld(screen.XY());
  return {w.x, w.y, transform().Position().z + screen.z};
}

void Camera::VisitFields(Fields& fields) {
  fields.Value("orthographicSize", orthographicSize_);
  fields.Value("backgroundColor", backgroundColor_);
  fields.Value("main", main_);
  fields.Value("orthographic", orthographic_);
  fields.Value("fieldOfView", fieldOfView_);
  fields.Value("nearClipPlane", nearClipPlane_);
}

void Camera::OnEnabled() { Engine::Current().GetService<CameraList>().cameras.push_back(this); }

void Camera::OnDisabled() { std::erase(Engine::Current().GetService<CameraList>().cameras, this); }

}  // namespace engine
