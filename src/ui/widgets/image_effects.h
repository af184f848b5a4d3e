// Small image effects: sprite masks kept on templates, a camera's picture through a material, text
// shadows and outlines that fade with the text, and backgrounds scaled to cover the canvas.
#pragma once

namespace engine {
class Fields;
}  // namespace engine

#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/offscreen/material.h"
#include "engine/offscreen/render_texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/frame_renderer.h"
#include "foundation/core/component_base.h"

class BlurMask : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  bool showMask = false;
  std::vector<engine::Ref<engine::Transform>> templates;
  std::vector<std::shared_ptr<engine::Sprite>> maskSprites;
  std::vector<engine::Ref<engine::GameObject>> bindMasks;

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void Follow();
};

class DistortEffect : public engine::Component, public engine::ICameraImageEffect {
 public:
  std::shared_ptr<engine::Material> RenderMaterial;
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
};

class ShadowAlpha : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  float clipAlpha = 0.75f;

  void OnStart() override;
  void OnLateUpdate() override { Refresh(); }
  // The alpha the text inherits from the canvas groups above it.
  float InheritedAlpha() const;

 private:
  void Refresh();

  engine::Ref<engine::Shadow> _shadow;
  engine::Ref<engine::Outline> _outline;
  float _alpha = -1;
};

class VImageFilter : public VComponentBase {
 public:
  void OnStart() override;
};

class PictureAutoAdapter : public engine::Component {
 public:
  engine::Ref<engine::Graphic> _graphic;
  float width = 1080;
  float height = 1920;

  void InitAdaptUI();
  void AdaptUI();
  void AdaptSpriteRenderer(const PictureAutoAdapter& adapter, float z);
  void LogUI() const;
  engine::RectTransform* Target() const { return _targetTrans.Get(); }

 private:
  engine::Ref<engine::RectTransform> _targetTrans;
};
