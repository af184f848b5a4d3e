// The screen blur: down-samples its camera's picture `lod` times, then runs `nIterations` rounds of the
// two blur directions (at most 10) on pooled temporaries, and scales the result back. The blur passes
// are CPU stand-ins of the blur material's shader ("Hidden/GaussianBlur": 0 down-sample, 1 across,
// 2 down). It costs a frame's worth of CPU, so it serves the debug blur panel only and is off unless
// a camera carries it.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/offscreen/material.h"
#include "engine/offscreen/render_texture.h"
#include "engine/world/frame_renderer.h"

namespace Gaussian {

class GaussianFilter : public engine::Component, public engine::ICameraImageEffect {
 public:
  static constexpr const char* BlurShader = "Hidden/GaussianBlur";

  int nIterations = 3;
  int lod = 1;
  std::shared_ptr<engine::Material> gaussianMat;

  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
  // The rounds the last image went through (the clamped iteration count).
  int LastRounds() const { return lastRounds_; }

  // Registers the CPU blur passes for the current engine (once).
  static void RegisterShader();

 private:
  int lastRounds_ = 0;
};

}  // namespace Gaussian
