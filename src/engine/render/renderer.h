// Renderer: the one drawing interface the UI paints through. Backends are peers: the SDL window and
// the offscreen target that writes PNG files. Coordinates are target pixels, origin at the top-left,
// y down; the UI converts from its y-up canvas space before it calls in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;

struct Vertex {
  Vector2 position;  // target pixels
  Color color;       // multiplies the texture (or is the colour when there is none)
  Vector2 uv;        // 0..1 across the whole texture
};

struct RenderStats {
  int64_t drawCalls = 0;
  int64_t triangles = 0;
  int64_t textureUploads = 0;
  int64_t readBacks = 0;  // ReadPixels calls that returned pixels
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Target
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // Frame
  virtual void BeginFrame(Color clear) = 0;
  virtual void EndFrame() = 0;

  // Drawing
  // Everything drawn after this is clipped to `pixels` (none: the whole target).
  virtual void SetClip(std::optional<Rect> pixels) = 0;
  // Triangles, three indices each; a null texture draws flat colour.
  virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) = 0;

  // Read-back
  // What was drawn so far this frame in `pixels` (target pixels, clipped to the target), as 0xAABBGGRR
  // words, rows top to bottom; empty when the backend cannot read back or nothing is left.
  virtual std::vector<uint32_t> ReadPixels(int x, int y, int width, int height) { return {}; }

  const RenderStats& Stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

 protected:
  RenderStats stats_;
};

}  // namespace engine
