#include "engine/render/frame_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/texture.h"

namespace engine {
namespace {

// How far the comparison looks ahead for the next common draw after an inserted or removed one.
constexpr size_t kLookAhead = 24;
constexpr size_t kMaxBoxes = 8;
// Boxes this close repaint together: a few pixels of overdraw cost less than another pass over the draws.
constexpr int kMergeGap = 16;

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h * 0xff51afd7ed558ccdull;
}

uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (; size >= 8; size -= 8, p += 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    h = Mix(h, word);
  }
  for (; size > 0; --size, ++p) h = Mix(h, *p);
  return h;
}

bool Near(const PixelBox& a, const PixelBox& b) {
  return a.x0 <= b.x1 + kMergeGap && b.x0 <= a.x1 + kMergeGap && a.y0 <= b.y1 + kMergeGap && b.y0 <= a.y1 + kMergeGap;
}

// Adds `box` to at most kMaxBoxes boxes: into a near one, else as its own, else into the one it grows least.
void AddBox(std::vector<PixelBox>& boxes, const PixelBox& box) {
  if (box.IsEmpty()) return;
  for (PixelBox& b : boxes)
    if (Near(b, box)) {
      b = b.Union(box);
      return;
    }
  if (boxes.size() < kMaxBoxes) {
    boxes.push_back(box);
    return;
  }
  auto growth = [&](const PixelBox& b) { return b.Union(box).Area() - b.Area(); };
  PixelBox& best = *std::min_element(boxes.begin(), boxes.end(),
                                     [&](const PixelBox& a, const PixelBox& b) { return growth(a) < growth(b); });
  best = best.Union(box);
}

// Growing boxes can bring them near each other; each pass merges until none are.
void MergeNear(std::vector<PixelBox>& boxes) {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size() && !merged; ++i)
      for (size_t j = i + 1; j < boxes.size() && !merged; ++j)
        if (Near(boxes[i], boxes[j])) {
          boxes[i] = boxes[i].Union(boxes[j]);
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
}

}  // namespace

PixelBox PixelBox::Intersect(const PixelBox& o) const {
  PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  return r.IsEmpty() ? PixelBox{} : r;
}

PixelBox PixelBox::Union(const PixelBox& o) const {
  if (IsEmpty()) return o;
  if (o.IsEmpty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::Covering(const Rect& r) {
  return {static_cast<int>(std::floor(r.xMin())), static_cast<int>(std::floor(r.yMin())),
          static_cast<int>(std::ceil(r.xMax())), static_cast<int>(std::ceil(r.yMax()))};
}

void FrameRecord::Clear(Color clearColor, int width, int height) {
  clearColor_ = clearColor;
  width_ = width;
  height_ = height;
  clip_.reset();
  draws_.clear();
  vertices_.clear();
  indices_.clear();
}

void FrameRecord::SetClip(std::optional<Rect> pixels) {
  clip_.reset();
  if (pixels) clip_ = PixelBox::Covering(*pixels);
}

std::optional<Rect> FrameRecord::ClipOf(const Draw& d) const {
  if (!d.clip) return std::nullopt;
  const PixelBox& c = *d.clip;
  return Rect::MinMax(static_cast<float>(c.x0), static_cast<float>(c.y0), static_cast<float>(c.x1),
                      static_cast<float>(c.y1));
}

void FrameRecord::Add(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  Draw d{.textureId = texture ? texture->Id() : 0,
         .textureVersion = texture ? texture->Version() : 0,
         .clip = clip_,
         .firstVertex = vertices_.size(),
         .vertexCount = vertices.size(),
         .firstIndex = indices_.size(),
         .indexCount = indices.size(),
         .bounds = {},
         .hash = 0};
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Vertex& v : vertices) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  if (x0 <= x1 && y0 <= y1) {
    // A pixel of margin on each side: the backends round edges and sample across them.
    const PixelBox bounds = PixelBox::Covering(Rect::MinMax(x0 - 1, y0 - 1, x1 + 1, y1 + 1));
    d.bounds = bounds.Intersect(PixelBox{0, 0, width_, height_});
    if (clip_) d.bounds = d.bounds.Intersect(*clip_);
  }
  uint64_t h = Mix(Mix(d.textureId, d.textureVersion), clip_ ? 1 : 0);
  if (clip_) h = HashBytes(h, &*clip_, sizeof(PixelBox));
  h = HashBytes(h, vertices.data(), vertices.size_bytes());
  d.hash = HashBytes(h, indices.data(), indices.size_bytes());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  draws_.push_back(d);
}

bool FrameRecord::SameDraw(const Draw& a, const FrameRecord& other, const Draw& b) const {
  if (a.hash != b.hash || a.textureId != b.textureId || a.textureVersion != b.textureVersion || a.clip != b.clip ||
      a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
    return false;
  // Vertices are plain floats without padding: equal bytes are an equal mesh.
  return std::memcmp(vertices_.data() + a.firstVertex, other.vertices_.data() + b.firstVertex,
                     a.vertexCount * sizeof(Vertex)) == 0 &&
         std::memcmp(indices_.data() + a.firstIndex, other.indices_.data() + b.firstIndex,
                     a.indexCount * sizeof(int)) == 0;
}

// The two frames' draws are matched in order; outside the boxes of the unmatched ones, every pixel sees
// the same matched draws in the same order in both frames, so it keeps its colour.
std::optional<std::vector<PixelBox>> FrameRecord::ChangedBoxes(const FrameRecord& next) const {
  if (width_ != next.width_ || height_ != next.height_ || !(clearColor_ == next.clearColor_)) return std::nullopt;
  const std::vector<Draw>& a = draws_;
  const std::vector<Draw>& b = next.draws_;
  std::vector<PixelBox> boxes;
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (SameDraw(a[i], next, b[j])) {
      ++i, ++j;
      continue;
    }
    size_t removed = 0, inserted = 0;
    for (size_t k = 1; k <= kLookAhead && !removed && !inserted; ++k) {
      if (i + k < a.size() && SameDraw(a[i + k], next, b[j])) removed = k;
      else if (j + k < b.size() && SameDraw(a[i], next, b[j + k])) inserted = k;
    }
    if (removed) {
      for (; removed > 0; --removed) AddBox(boxes, a[i++].bounds);
    } else if (inserted) {
      for (; inserted > 0; --inserted) AddBox(boxes, b[j++].bounds);
    } else {
      AddBox(boxes, a[i++].bounds);
      AddBox(boxes, b[j++].bounds);
    }
  }
  for (; i < a.size(); ++i) AddBox(boxes, a[i].bounds);
  for (; j < b.size(); ++j) AddBox(boxes, b[j].bounds);
  MergeNear(boxes);
  return boxes;
}

}  // namespace engine
