// BakedImages: the offscreen renderer's cache of what does not change from frame to frame. A textured
// quad is baked once at its drawn size and tint (premultiplied, so drawing it is one multiply-add per
// pixel, or a row copy when it is opaque), keyed by everything the bake depends on: the texture and its
// version, the texels shown, the size and the tint. A bake not drawn for a while is dropped, so one
// whose texture, size or colour changed goes away by itself.
//
// A quad whose size, alpha or texture changes on consecutive frames (an opening dialog's scale and fade,
// a camera picture rewritten every frame) would make a bake per frame that is never drawn again. Such a
// quad is drawn live instead: a row copy of the texels at 1:1, or its texels baked once at their own
// size and tint colour, then scaled and faded by the compositor. It is baked again once it holds still.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

// A block of 0xAABBGGRR pixels the blits write into; rows `pitch` pixels apart.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // drawing stays inside [x0, x1) x [y0, y1)
  void* composite = nullptr;  // the same pixels as a compositing target (see MakeCompositeTarget)
};

// The pixels wrapped for the vectorised compositor (pixman), which blends several times faster than a
// per-pixel loop; the handle frees the wrapper, not the pixels.
std::shared_ptr<void> MakeCompositeTarget(uint32_t* pixels, int width, int height, int pitch);

struct BakedImage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // premultiplied
  bool opaque = false;
  // Of a translucent image, each row's kind: a band or a backdrop's edge is mostly rows that are wholly
  // opaque (copied) or wholly clear (skipped), and only the rest are blended.
  enum class Row : uint8_t { Clear, Opaque, Blended };
  std::vector<Row> rows;
  bool uniform = false;  // every pixel alike (a sliced panel's middle): stretched, it is a fill
  int64_t lastUsedFrame = 0;
  int64_t lastDrawnAsKeyed = -2;  // last drawn as itself, not as the source of a live draw
  mutable std::shared_ptr<void> composite;  // the pixels as a compositing source, made when first blended
};

class BakedImages {
 public:
  // Texels x, y, w, h of `texture` drawn as a `width` x `height` block at (x, y); `tint` is 0xAABBGGRR.
  void Draw(const PixelTarget& target, const Texture& texture, const int texels[4], int x, int y, int width,
            int height, uint32_t tint);
  void EndFrame();
  // Whether that quad's bake is already made and wholly opaque.
  bool IsOpaqueBake(const Texture& texture, const int texels[4], int width, int height, uint32_t tint) const;

  // Counters
  size_t Count() const { return images_.size(); }
  size_t BytesHeld() const { return bytes_; }
  int64_t BakesMade() const { return bakes_; }
  int64_t LiveDraws() const { return liveDraws_; }  // quads drawn without a bake of their own

 private:
  struct Key {
    uint64_t texture, version;
    int tx, ty, tw, th, width, height;
    uint32_t tint;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  // What stays the same while a quad animates: the texture, its texels and the tint's colour.
  struct Source {
    uint64_t texture;
    int tx, ty, tw, th;
    uint32_t rgb;
    bool operator==(const Source&) const = default;
  };
  struct SourceHash {
    size_t operator()(const Source& s) const;
  };
  struct Miss {
    Key key;
    bool live;
  };
  struct SourceState {
    int64_t frame = -2;  // the frame `misses` belong to
    std::vector<Miss> misses, missesLastFrame;
    std::vector<Key> baked;  // bakes of the current version, dropped when the texture changes
    void Roll(int64_t now);
  };

  static bool IsMoving(const Key& key, const SourceState& source);
  BakedImage& Bake(const Key& key, const Texture& texture, SourceState& source);
  void DrawLive(const PixelTarget& target, const Texture& texture, const Key& key, SourceState& source, int x, int y);
  void Drop(const Key& key);
  void DropOverBudget();

  std::unordered_map<Key, BakedImage, KeyHash> images_;
  std::unordered_map<Source, SourceState, SourceHash> sources_;
  size_t bytes_ = 0;
  int64_t frame_ = 0;
  int64_t bakes_ = 0;
  int64_t liveDraws_ = 0;
};

// Blending as SDL's blend mode does it (source over, straight alpha in, the target's alpha kept too).
void DrawBaked(const PixelTarget& target, const BakedImage& image, int x, int y);
void FillRect(const PixelTarget& target, int x, int y, int width, int height, uint32_t rgba);

}  // namespace engine
