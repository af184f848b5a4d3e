// A renderer that takes the triangles and drops them: what the engine hands any backend, with no
// rasterising, for benchmarks that measure the engine's own share of drawing.
#pragma once

#include "engine/render/renderer.h"

class TriangleSink final : public engine::Renderer {
 public:
  int Width() const override { return 1080; }
  int Height() const override { return 1920; }
  void BeginFrame(engine::Color) override {}
  void EndFrame() override {}
  void SetClip(std::optional<engine::Rect>) override {}
  void DrawTriangles(const engine::Texture*, std::span<const engine::Vertex>, std::span<const int> i) override {
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(i.size() / 3);
  }
};
