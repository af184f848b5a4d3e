// Ripple water: every tap sends out a ring that bends the map's picture. NormalMapRenderer keeps the
// rings (pooled copies of a ring template, each living `Duration` game seconds) and draws them into
// its normal texture, which stores per pixel how far the picture is pushed (red: x, green: y, 128 is
// still). RippleWaterNormal, an image step of the map's camera, passes the camera image through its
// material, a CPU shader that moves each pixel by that texture; it needs nothing of the renderer, so
// the window and the offscreen screenshots show the same ripple.
#pragma once

#include <memory>
#include <vector>

#include "engine/offscreen/material.h"
#include "engine/offscreen/render_texture.h"
#include "engine/ui/camera.h"
#include "engine/world/frame_renderer.h"
#include "foundation/core/component_base.h"


class RippleObject : public VComponentBase {
 public:
  float Duration = 5;
  // Seconds since it was activated, and its look at that age in normal-texture pixels.
  float Age() const { return age_; }
  float Radius() const { return 6 + age_ * 70; }
  float Amplitude() const;

  void VisitFields(engine::Fields& fields) override;
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  float age_ = 0;
};

class NormalMapRenderer : public VComponentBase {
 public:
  engine::Ref<engine::Camera> RippleCamera;
  engine::Ref<RippleObject> RippleRing;
  std::shared_ptr<engine::RenderTexture> TargetTexture;
  engine::Ref<engine::Transform> RippleRoot;
  int PreloadRippleCount = 20;
  float radioX = 0.5f, radioY = 0.5f;

  std::shared_ptr<engine::RenderTexture> GetRenderTexture();
  void DrawRipple(int x, int y);
  // Rebuilds the normal texture from the living rings; false when none lives (the texture is still).
  bool UpdateNormals();
  bool HasLivingRings() const;

  // The pool of rings
  int PooledCount() const { return static_cast<int>(free_.size()); }
  int MadeCount() const { return made_; }
  void Recycle(RippleObject* ring);
  const std::vector<engine::Ref<RippleObject>>& Living() const { return living_; }

  void VisitFields(engine::Fields& fields) override;
  void OnStart() override;

 private:
  RippleObject* Spawn();
  RippleObject* MakeRing();
  engine::Vector2 TexturePixelOf(const RippleObject& ring) const;

  std::vector<engine::Ref<RippleObject>> free_, living_;
  int made_ = 0;
  bool still_ = false;
};

class RippleWaterNormal : public VComponentBase, public engine::ICameraImageEffect, public engine::ICameraTouchEffect {
 public:
  static constexpr const char* kShader = "RippleWater";
  static constexpr float kStrength = 0.035f;  // the largest push, as a share of the picture's short side

  std::shared_ptr<engine::RenderTexture> NormalTex;
  std::shared_ptr<engine::Material> RippleMat;
  engine::Ref<NormalMapRenderer> normalMapRenderer;
  NormalMapRenderer* NormalMapRenderer_() const { return normalMapRenderer.Get(); }

  void OnClickScreen() override;
  void AddRipplePoint(int x, int y);
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
  bool IsIdle() const override;

  void VisitFields(engine::Fields& fields) override;
  void OnStart() override;

 private:
  static void RegisterShader();

  bool warned_ = false;  // the picture could not be bent, said once
};
