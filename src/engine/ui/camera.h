// Camera: an orthographic view of the 2D world, centred on its object's position, that maps world
// points to screen pixels and back. The root canvas is placed in front of its camera, so screen,
// world and canvas-local points convert through it (fly animations and the map use world units).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RenderTexture;

// What a conversion needs: the camera's centre and half height in world units, and the screen size.
struct CameraView {
  Vector2 center;
  float orthographicSize = 9.6f;
  float screenWidth = 1080;
  float screenHeight = 1920;

  float PixelsPerWorldUnit() const { return screenHeight / (2 * orthographicSize); }
  Vector2 WorldToScreen(Vector2 world) const;
  Vector2 ScreenToWorld(Vector2 screen) const;
};

class Camera : public Component {
 public:
  // The first enabled camera flagged main (else the first enabled camera), or null. Cameras that draw
  // into a render texture are never the main camera.
  static Camera* Main();
  // Enabled cameras that draw into render textures, in the order they were enabled.
  static std::vector<Camera*> OffscreenCameras();

  // A camera with a target texture draws into it (at the texture's size) instead of the screen.
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { Assign(targetTexture_, std::move(texture)); }

  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { Assign(orthographicSize_, size); }
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { Assign(backgroundColor_, c); }
  bool IsMain() const { return main_; }
  // Projection set-up: the flat scene always draws orthographically, but the map's parallax reads the
  // eye distance a perspective camera would have.
  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool on) { Assign(orthographic_, on); }
  float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees) { Assign(fieldOfView_, degrees); }
  float NearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { Assign(nearClipPlane_, distance); }

  CameraView View() const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  void VisitFields(Fields& fields) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float orthographicSize_ = 9.6f;
  Color backgroundColor_ = Color::FromRgba8(24, 46, 72);
  bool main_ = true;
  bool orthographic_ = true;
  float fieldOfView_ = 60;
  float nearClipPlane_ = 0.3f;
  std::shared_ptr<RenderTexture> targetTexture_;
};

}  // namespace engine
