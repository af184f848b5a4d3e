// FrameRecord: one frame's drawing kept as data (each mesh with its texture, version and clip), so the
// window can tell which pixels the next frame changes and repaint only those. Knows nothing of SDL.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// Whole target pixels [x0, x1) x [y0, y1), y down.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  constexpr bool operator==(const PixelBox&) const = default;
  constexpr bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
  constexpr int64_t Area() const { return IsEmpty() ? 0 : int64_t{x1 - x0} * (y1 - y0); }
  PixelBox Intersect(const PixelBox& o) const;
  PixelBox Union(const PixelBox& o) const;
  // The pixels a clip rectangle keeps, as SdlRenderer rounds it: outwards.
  static PixelBox Covering(const Rect& r);
};

class FrameRecord {
 public:
  struct Draw {
    uint64_t textureId, textureVersion;  // 0, 0: flat colour
    std::optional<PixelBox> clip;
    size_t firstVertex, vertexCount, firstIndex, indexCount;
    PixelBox bounds;  // what it can touch: its vertices' box (a pixel wider) inside its clip
    uint64_t hash;
  };

  void Clear(Color clearColor, int width, int height);
  void SetClip(std::optional<Rect> pixels);
  void Add(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);

  const std::vector<Draw>& Draws() const { return draws_; }
  std::span<const Vertex> VerticesOf(const Draw& d) const { return {vertices_.data() + d.firstVertex, d.vertexCount}; }
  std::span<const int> IndicesOf(const Draw& d) const { return {indices_.data() + d.firstIndex, d.indexCount}; }
  std::optional<Rect> ClipOf(const Draw& d) const;
  Color ClearColor() const { return clearColor_; }

  // The boxes outside which `next` leaves every pixel as this frame drew it; nullopt when the whole target
  // must be drawn again (another size or clear colour). Empty: the frames draw the same picture. A few
  // boxes at most; close or many changes merge into their common box.
  std::optional<std::vector<PixelBox>> ChangedBoxes(const FrameRecord& next) const;

 private:
  bool SameDraw(const Draw& a, const FrameRecord& other, const Draw& b) const;

  Color clearColor_;
  int width_ = 0, height_ = 0;
  std::optional<PixelBox> clip_;
  std::vector<Draw> draws_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
