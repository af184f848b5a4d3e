/*
 * Draws textured quads and flat rectangles into a memory pixel buffer, keeping finished
 * premultiplied copies of the quads so that a repeat costs only a blit. Draw looks the quad up in
 * images_; on a miss, the record in sources_ of recent misses for the same texels decides between
 * baking it now and drawing it live from a shared full-size bake. Baking samples and tints the
 * texels, then sorts the result by opacity, which DrawBaked uses to copy, skip or blend rows.
 * EndFrame has to run once after each frame's draws, because both the moving test and eviction
 * compare frame numbers.
 */
#include "engine/render/baked_images.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <pixman.h>

#include "engine/assets/texture.h"

namespace engine {
namespace {

// Counted after EndFrame has advanced the counter: a bake last used in frame 100 survives while
// frame_ is at most 160 and goes when it becomes 161. Source records age by the same limit.
constexpr int64_t kUnusedFramesBeforeDrop = 60;
// Well above what any screen keeps drawing; only a run of one-off bakes reaches it.
constexpr size_t kBudgetBytes = size_t{160} << 20;

// Premultiplies 0xAABBGGRR.
uint32_t Premultiply(uint32_t c) {
  const uint32_t a = c >> 24;
  if (a == 255) return c;
  // Adding 127 makes the division round to nearest: v 201 at a 128 gives 25728, plus 127 is 25855,
  // and 25855 / 255 is 101.
  const auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
  return (a << 24) | (mul((c >> 16) & 0xff) << 16) | (mul((c >> 8) & 0xff) << 8) | mul(c & 0xff);
}

// dst * (255 - a) / 255 + src, for a premultiplied source, on all four channels at once.
inline uint32_t Over(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  const uint32_t inv = 255 - a;
  // Two channels share a word, each in a 16-bit lane. The largest lane value is 255 * 255 + 128 =
  // 65153, so nothing carries into the neighbour. Adding the lane's own high byte and shifting by
  // 8 then divides by 255 with rounding: channel 200 with inv 127 gives 25400 + 128 = 25528, plus
  // 99 is 25627, and the shift yields 100.
  uint32_t rb = (dst & 0x00ff00ffu) * inv + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t ag = ((dst >> 8) & 0x00ff00ffu) * inv + 0x00800080u;
  ag = ((ag + ((ag >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  // A plain add is enough because a premultiplied channel is at most a and the scaled target
  // channel at most 255 - a. A source that is not premultiplied could carry into the next channel.
  return src + (rb | (ag << 8));
}

// A premultiplied colour over [x0, x1) x [y0, y1) of the target, already clipped.
void FillPremultiplied(const PixelTarget& target, int x0, int y0, int x1, int y1, uint32_t src) {
  if ((src >> 24) == 0) return;
  for (int row = y0; row < y1; ++row) {
    uint32_t* dst = target.pixels + static_cast<size_t>(row) * target.pitch + x0;
    if ((src >> 24) == 255) std::fill(dst, dst + (x1 - x0), src);
    else
      for (int i = 0; i < x1 - x0; ++i) dst[i] = Over(src, dst[i]);
  }
}

// Rounds a channel value known not to be negative; std::lround took a tenth of every bake.
inline uint32_t Round8(float v) { return static_cast<uint32_t>(std::min(v, 255.f) + 0.5f); }

struct Tint {
  float r, g, b, a;
  explicit Tint(uint32_t tint)
      : r((tint & 0xff) / 255.f), g(((tint >> 8) & 0xff) / 255.f), b(((tint >> 16) & 0xff) / 255.f),
        a((tint >> 24) / 255.f) {}
};

// One texel premultiplied and tinted, by the same arithmetic as a bilinear sample of weight 1.
inline uint32_t TintTexel(uint32_t c, const Tint& t, bool white) {
  const uint32_t a8 = c >> 24;
  if (a8 == 0) return 0;
  // With a white tint an opaque texel is already its own premultiplied result, so the float work
  // is skipped.
  if (a8 == 255 && white) return c;
  const float a = a8 / 255.f;
  const float r = (c & 0xff) * a, g = ((c >> 8) & 0xff) * a, b = ((c >> 16) & 0xff) * a;
  return (Round8(a * t.a * 255.f) << 24) | (Round8(b * t.b * t.a) << 16) | (Round8(g * t.g * t.a) << 8) |
         Round8(r * t.r * t.a);
}

// Expects out.pixels to be sized already and the rectangle t (x, y, width, height) to lie inside
// the texture, since nothing is clamped here.
void BakeOneToOne(const Texture& texture, const int t[4], uint32_t tint, BakedImage& out) {
  const Tint tt(tint);
  const bool white = tint == 0xffffffffu;
  const std::vector<uint32_t>& px = texture.Pixels();
  bool opaque = true;
  for (int y = 0; y < out.height; ++y) {
    const uint32_t* src = px.data() + static_cast<size_t>(t[1] + y) * texture.Width() + t[0];
    uint32_t* dst = out.pixels.data() + static_cast<size_t>(y) * out.width;
    for (int x = 0; x < out.width; ++x) {
      dst[x] = TintTexel(src[x], tt, white);
      opaque = opaque && (dst[x] >> 24) == 255;
    }
  }
  out.opaque = opaque;
}

// Bilinear sample of the texels, pixel centres mapped onto texel centres, edges clamped to the rect.
void BakeImage(const Texture& texture, const int t[4], uint32_t tint, BakedImage& out) {
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  // At equal sizes each pixel centre falls exactly on a texel centre, so filtering would only give
  // back the texel itself.
  if (out.width == t[2] && out.height == t[3]) {
    BakeOneToOne(texture, t, tint, out);
    return;
  }
  // Texels advanced per output pixel: 4 texels drawn 8 wide give 0.5.
  const float sx = static_cast<float>(t[2]) / out.width, sy = static_cast<float>(t[3]) / out.height;
  const std::vector<uint32_t>& px = texture.Pixels();
  // Fixed point: weights of 16 bits a side (their four products sum to exactly 1 << 32) on premultiplied
  // texels, and the tint folded into one multiplier a channel, so each result is one multiply and shift
  // from its sum (rounded half up, as the float version rounded).
  static constexpr int kWeightBits = 16, kShift = 55;
  static constexpr uint32_t kOne = 1u << kWeightBits;
  // The cap at kOne keeps kOne - wx and kOne - wy from wrapping around, as both are unsigned.
  const auto weight = [](float f) { return std::min(kOne, static_cast<uint32_t>(f * kOne + 0.5f)); };
  const uint64_t tintA = tint >> 24;
  // The shift of 55 is 32 bits of weight plus the 23 fraction bits kept here. The divisor has
  // three factors of 255: one for the texel's alpha, already multiplied into the sum, one for the
  // tint's channel and one for the tint's alpha. Alpha sums carry no such extra product, so their
  // scale divides by 255 once.
  const auto colourScale = [tintA](uint64_t c) { return ((c * tintA) << 23) / (255ull * 255 * 255); };
  const uint64_t scale[4] = {colourScale(tint & 0xff), colourScale((tint >> 8) & 0xff),
                             colourScale((tint >> 16) & 0xff), (tintA << 23) / 255};
  // The product fits 64 bits: a full colour sum is 65025 << 32 and its multiplier at most 32896,
  // about 9.2e18 together. A larger weight or fraction width would need this checked again.
  const auto result = [](uint64_t sum, uint64_t m) {
    return static_cast<uint32_t>(std::min<uint64_t>((sum * m + (1ull << (kShift - 1))) >> kShift, 255));
  };
  // The horizontal sample positions are the same for each row, so they are worked out once per
  // bake.
  struct Column {
    int x0, x1;
    uint32_t wx;
  };
  std::vector<Column> columns(static_cast<size_t>(out.width));
  for (int x = 0; x < out.width; ++x) {
    // With 4 texels from 0 drawn 8 wide, x = 0 maps to -0.25 and is clamped to 0, x = 1 maps to
    // 0.25 (texel 0 with a quarter of texel 1), and x = 7 maps to 3.25 and is clamped to 3, where
    // both columns are texel 3. The clamp keeps neighbours in an atlas from bleeding in.
    const float fx = std::clamp(t[0] + (x + 0.5f) * sx - 0.5f, static_cast<float>(t[0]), t[0] + t[2] - 1.f);
    const int x0 = static_cast<int>(fx);
    columns[static_cast<size_t>(x)] = {x0, std::min(x0 + 1, t[0] + t[2] - 1), weight(fx - x0)};
  }
  bool opaque = true;
  for (int y = 0; y < out.height; ++y) {
    const float fy = std::clamp(t[1] + (y + 0.5f) * sy - 0.5f, static_cast<float>(t[1]), t[1] + t[3] - 1.f);
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, t[1] + t[3] - 1);
    const uint32_t wy = weight(fy - y0);
    const uint32_t* row0 = px.data() + static_cast<size_t>(y0) * texture.Width();
    const uint32_t* row1 = px.data() + static_cast<size_t>(y1) * texture.Width();
    uint32_t* dst = out.pixels.data() + static_cast<size_t>(y) * out.width;
    for (int x = 0; x < out.width; ++x) {
      const Column& col = columns[static_cast<size_t>(x)];
      const uint32_t wx = col.wx;
      // Filtered on premultiplied values, so transparent texels add no colour at an edge.
      const uint64_t w[4] = {uint64_t{kOne - wx} * (kOne - wy), uint64_t{wx} * (kOne - wy), uint64_t{kOne - wx} * wy,
                             uint64_t{wx} * wy};
      const uint32_t c[4] = {row0[col.x0], row0[col.x1], row1[col.x0], row1[col.x1]};
      uint64_t sum[4] = {0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const uint32_t a = c[k] >> 24;
        sum[0] += w[k] * ((c[k] & 0xff) * a);
        sum[1] += w[k] * (((c[k] >> 8) & 0xff) * a);
        sum[2] += w[k] * (((c[k] >> 16) & 0xff) * a);
        sum[3] += w[k] * a;
      }
      const uint32_t a8 = result(sum[3], scale[3]);
      if (a8 != 255) opaque = false;
      dst[x] = (a8 << 24) | (result(sum[2], scale[2]) << 16) | (result(sum[1], scale[1]) << 8) | result(sum[0], scale[0]);
    }
  }
  out.opaque = opaque;
}

// Needs at least one pixel, because the uniform test reads the first; Bake skips the call for an
// empty image.
void Classify(BakedImage& image) {
  image.uniform = std::all_of(image.pixels.begin(), image.pixels.end(),
                              [first = image.pixels.front()](uint32_t p) { return p == first; });
  image.rows.clear();
  // An opaque image leaves rows empty: DrawBaked copies it whole and never looks at them.
  if (image.opaque) return;
  image.rows.resize(static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const uint32_t* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
    // The AND has alpha 255 only if all pixels do, and the OR has alpha 0 only if all are clear. A
    // row with alphas 0 and 255 gives 0 and 255, so it counts as Blended.
    uint32_t all = 0xffffffffu, any = 0;
    for (int x = 0; x < image.width; ++x) {
      all &= row[x];
      any |= row[x];
    }
    image.rows[static_cast<size_t>(y)] = (any >> 24) == 0    ? BakedImage::Row::Clear
                                         : (all >> 24) == 255 ? BakedImage::Row::Opaque
                                                              : BakedImage::Row::Blended;
  }
}

// The wrapper points straight into image.pixels, so that vector must not be resized once this has
// been called. It is made on first use and kept with the bake; the result is null if pixman could
// not create it.
pixman_image_t* CompositeOf(const BakedImage& image) {
  if (!image.composite)
    image.composite =
        MakeCompositeTarget(const_cast<uint32_t*>(image.pixels.data()), image.width, image.height, image.width);
  return static_cast<pixman_image_t*>(image.composite.get());
}

}  // namespace

size_t BakedImages::KeyHash::operator()(const Key& k) const {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(k.texture);
  mix(k.version);
  // The low half goes through uint32_t so that a negative value does not sign-extend over the high
  // half.
  mix((static_cast<uint64_t>(k.tx) << 32) | static_cast<uint32_t>(k.ty));
  mix((static_cast<uint64_t>(k.tw) << 32) | static_cast<uint32_t>(k.th));
  mix((static_cast<uint64_t>(k.width) << 32) | static_cast<uint32_t>(k.height));
  mix(k.tint);
  return static_cast<size_t>(h);
}

// Reuses the key's hash with version and drawn size set to 0, the parts a Source leaves out.
size_t BakedImages::SourceHash::operator()(const Source& s) const {
  return KeyHash{}(Key{s.texture, 0, s.tx, s.ty, s.tw, s.th, 0, 0, s.rgb});
}

// Moves the record on to frame now, and does nothing when called again in the same frame. A record
// from frame 9 rolled to 10 keeps its misses as last frame's; rolled to 12 it loses both lists,
// since a gap breaks the run.
void BakedImages::SourceState::Roll(int64_t now) {
  if (frame == now) return;
  missesLastFrame.clear();
  if (frame == now - 1) std::swap(misses, missesLastFrame);
  misses.clear();
  frame = now;
}

void BakedImages::Draw(const PixelTarget& target, const Texture& texture, const int texels[4], int x, int y,
                       int width, int height, uint32_t tint) {
  const Key key{texture.Id(), texture.Version(), texels[0], texels[1], texels[2], texels[3], width, height, tint};
  // The tint's alpha is masked off so that all steps of a fade share one record.
  const Source sourceKey{key.texture, key.tx, key.ty, key.tw, key.th, tint & 0xffffffu};
  if (auto it = images_.find(key); it != images_.end()) {
    // A quad that moves through a size it was once baked at (its texel size, a size from an earlier
    // clip) is still moving: the hit keeps its run of misses going.
    if (it->second.lastDrawnAsKeyed < frame_ - 1)
      if (auto s = sources_.find(sourceKey); s != sources_.end() && s->second.frame >= frame_ - 1) {
        // Say a growing quad is 100 wide in frame 5, finds an old bake at 101 in frame 6 and is
        // 102 in frame 7. Without this entry frame 7 would see no miss the frame before and could
        // bake an opaque quad in mid-animation.
        s->second.Roll(frame_);
        s->second.misses.push_back({key, false});
      }
    it->second.lastUsedFrame = it->second.lastDrawnAsKeyed = frame_;
    DrawBaked(target, it->second, x, y);
    return;
  }
  // One list holds bakes of a single version, as it is emptied whenever the version changes, so
  // checking its first key is enough.
  SourceState& source = sources_[sourceKey];
  // Bakes of a texture since rewritten will never be drawn again.
  if (!source.baked.empty() && source.baked.front().version != key.version) {
    for (const Key& old : source.baked) Drop(old);
    source.baked.clear();
  }
  source.Roll(frame_);
  // Roll has to come first so that the lists belong to this frame, and the new miss is added only
  // afterwards, or the twin search would find the quad itself. Without a compositing target all
  // misses are baked.
  const bool live = IsMoving(key, source) && target.composite;
  source.misses.push_back({key, live});
  if (live) {
    ++liveDraws_;
    DrawLive(target, texture, key, source, x, y);
    return;
  }
  BakedImage& image = Bake(key, texture, source);
  image.lastDrawnAsKeyed = frame_;
  DrawBaked(target, image, x, y);
}

// The order of the tests matters. An opaque quad first seen 300 wide in frame 10 is baked; at 310
// in frame 11 last frame's miss has another key, so it is live; still 310 in frame 12 it matches
// last frame's miss and is baked.
bool BakedImages::IsMoving(const Key& key, const SourceState& source) {
  const auto find = [&key](const std::vector<Miss>& misses) {
    return std::find_if(misses.begin(), misses.end(), [&key](const Miss& m) { return m.key == key; });
  };
  // A twin of a quad drawn earlier in this frame (rows of one look, sized alike) goes the same way.
  if (auto twin = find(source.misses); twin != source.misses.end()) return twin->live;
  // Missed at this key last frame too: it holds still.
  if (find(source.missesLastFrame) != source.missesLastFrame.end()) return false;
  // Missed last frame at another size, alpha or version: it is moving.
  if (!source.missesLastFrame.empty()) return true;
  // Not seen lately: a translucent quad is most likely fading in or out; an opaque one is baked now.
  return (key.tint >> 24) != 255;
}

// Only looks: it does not refresh lastUsedFrame, so asking keeps no bake alive, and a quad without
// a bake gives false.
bool BakedImages::IsOpaqueBake(const Texture& texture, const int texels[4], int width, int height,
                               uint32_t tint) const {
  const auto it = images_.find(
      Key{texture.Id(), texture.Version(), texels[0], texels[1], texels[2], texels[3], width, height, tint});
  return it != images_.end() && it->second.opaque;
}

// Returns the existing bake or makes one, and marks it used either way. The reference stays valid
// while other bakes are added, because unordered_map does not move its elements; only erasing this
// entry ends it.
BakedImage& BakedImages::Bake(const Key& key, const Texture& texture, SourceState& source) {
  auto [it, fresh] = images_.try_emplace(key);
  BakedImage& image = it->second;
  if (fresh) {
    image.width = key.width;
    image.height = key.height;
    const int texels[4] = {key.tx, key.ty, key.tw, key.th};
    BakeImage(texture, texels, key.tint, image);
    if (!image.pixels.empty()) Classify(image);
    // Only pixel storage is counted. Drop and EndFrame subtract the same amount, so the pixels
    // must keep their size while the bake is held.
    bytes_ += image.pixels.size() * sizeof(uint32_t);
    source.baked.push_back(key);
    ++bakes_;
  }
  image.lastUsedFrame = frame_;
  return image;
}

// Picks the cheapest of three ways: untinted texels at their own size go straight from the
// texture, a bake of one colour becomes a fill, and the rest goes through pixman. Only the last
// two make or reuse a bake.
void BakedImages::DrawLive(const PixelTarget& target, const Texture& texture, const Key& key, SourceState& source,
                           int x, int y) {
  const int x0 = std::max(x, target.clipX0), y0 = std::max(y, target.clipY0);
  const int x1 = std::min(x + key.width, target.clipX1), y1 = std::min(y + key.height, target.clipY1);
  if (x0 >= x1 || y0 >= y1) return;
  const bool oneToOne = key.width == key.tw && key.height == key.th;
  if (oneToOne && key.tint == 0xffffffffu) {
    // A picture rewritten every frame (a camera's, through its image steps): its texels go straight over.
    const Tint white(key.tint);
    const std::vector<uint32_t>& px = texture.Pixels();
    for (int row = y0; row < y1; ++row) {
      // The row and column offsets skip what the clip cut off at the top and left.
      const uint32_t* src = px.data() + static_cast<size_t>(key.ty + row - y) * texture.Width() + key.tx + (x0 - x);
      uint32_t* dst = target.pixels + static_cast<size_t>(row) * target.pitch + x0;
      for (int i = 0; i < x1 - x0; ++i) {
        const uint32_t a = src[i] >> 24;
        if (a == 255) dst[i] = src[i];
        else if (a != 0) dst[i] = Over(TintTexel(src[i], white, true), dst[i]);
      }
    }
    return;
  }
  // The texels baked at their own size in the tint's colour, scaled and faded as they are composited.
  const Key still{key.texture, key.version, key.tx, key.ty, key.tw, key.th, key.tw, key.th, key.tint | 0xff000000u};
  // A 100 x 50 texel area drawn 300 x 150 with tint 0x80ffffff uses the 100 x 50 bake with tint
  // 0xffffffff, so each size and alpha of the animation shares it. Bake also refreshes its last
  // use, which keeps it from being dropped during a long animation.
  const BakedImage& image = Bake(still, texture, source);
  const uint32_t alpha = key.tint >> 24;
  if (image.uniform) {
    const uint32_t c = image.pixels.front();
    // Alpha is scaled along with the colours, which keeps the result premultiplied as
    // FillPremultiplied expects.
    const auto fade = [alpha](uint32_t v) { return (v * alpha + 127) / 255; };
    FillPremultiplied(target, x0, y0, x1, y1,
                      alpha == 255 ? c
                                   : (fade(c >> 24) << 24) | (fade((c >> 16) & 0xff) << 16) |
                                         (fade((c >> 8) & 0xff) << 8) | fade(c & 0xff));
    return;
  }
  pixman_image_t* src = CompositeOf(image);
  if (!src) return;
  if (!oneToOne) {
    pixman_transform_t scale;
    // A pixman transform maps target to source, hence texels over drawn size: 100 texels drawn 200
    // wide step by 0.5.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(static_cast<double>(key.tw) / key.width),
                                pixman_double_to_fixed(static_cast<double>(key.th) / key.height));
    pixman_image_set_transform(src, &scale);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Padding repeats the edge texels; without it, samples past the border would read as
    // transparent and soften the quad's edges.
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
  }
  pixman_image_t* mask = nullptr;
  if (alpha != 255) {
    // Multiplying by 257 widens 8 bits to pixman's 16: 128 becomes 32896 and 255 would become
    // 65535.
    const pixman_color_t fade{0, 0, 0, static_cast<uint16_t>(alpha * 257)};
    mask = pixman_image_create_solid_fill(&fade);
  }
  // Plain replacement is right only when nothing shows through, so a faded opaque image still
  // needs OVER. The source offset is in drawn pixels, before the transform, so a clipped quad
  // keeps its scale and position.
  pixman_image_composite32(image.opaque && !mask ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, src, mask,
                           static_cast<pixman_image_t*>(target.composite), x0 - x, y0 - y, 0, 0, x0, y0, x1 - x0,
                           y1 - y0);
  if (mask) pixman_image_unref(mask);
  if (!oneToOne) {
    // The same handle draws the bake unscaled.
    pixman_image_set_transform(src, nullptr);
    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
  }
}

// A key no longer held is ignored, since a source's baked list can still name bakes that EndFrame
// has evicted.
void BakedImages::Drop(const Key& key) {
  auto it = images_.find(key);
  if (it == images_.end()) return;
  bytes_ -= it->second.pixels.size() * sizeof(uint32_t);
  images_.erase(it);
}

// The counter moves first, so from here on the frame just drawn is frame_ - 1; the budget check
// relies on that to spare what was on screen.
void BakedImages::EndFrame() {
  ++frame_;
  std::erase_if(images_, [this](const auto& e) {
    if (frame_ - e.second.lastUsedFrame <= kUnusedFramesBeforeDrop) return false;
    bytes_ -= e.second.pixels.size() * sizeof(uint32_t);
    return true;
  });
  std::erase_if(sources_, [this](const auto& e) { return frame_ - e.second.frame > kUnusedFramesBeforeDrop; });
  DropOverBudget();
}

// Past the budget, bakes not drawn in the last frame go, the longest unused first.
void BakedImages::DropOverBudget() {
  if (bytes_ <= kBudgetBytes) return;
  // The keys are copied out because Drop erases from images_, which must not happen while looping
  // over it.
  std::vector<std::pair<int64_t, Key>> idle;
  for (const auto& [key, image] : images_)
    if (image.lastUsedFrame < frame_ - 1) idle.emplace_back(image.lastUsedFrame, key);
  std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Stops as soon as the total fits. If the bakes just used exceed the budget by themselves, the
  // total stays above it.
  for (size_t i = 0; i < idle.size() && bytes_ > kBudgetBytes; ++i) Drop(idle[i].second);
}

// Pitch is in pixels while pixman wants bytes, hence the 4. The caller must keep the pixels alive
// as long as the handle. The deleter checks for null because shared_ptr runs it even for a null
// pointer.
std::shared_ptr<void> MakeCompositeTarget(uint32_t* pixels, int width, int height, int pitch) {
  pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8b8g8r8, width, height, pixels, pitch * 4);
  return std::shared_ptr<void>(image, [](void* p) {
    if (p) pixman_image_unref(static_cast<pixman_image_t*>(p));
  });
}

void DrawBaked(const PixelTarget& target, const BakedImage& image, int x, int y) {
  const int x0 = std::max(x, target.clipX0), y0 = std::max(y, target.clipY0);
  const int x1 = std::min(x + image.width, target.clipX1), y1 = std::min(y + image.height, target.clipY1);
  if (x0 >= x1 || y0 >= y1) return;
  // Needs the row kinds from Classify and a compositing target; otherwise the loop at the end
  // copies or blends pixel by pixel.
  if (!image.opaque && target.composite && image.rows.size() == static_cast<size_t>(image.height)) {
    if (pixman_image_t* src = CompositeOf(image)) {
      // Runs of rows of one kind: clear ones skipped, opaque ones copied, the rest blended together.
      for (int row = y0; row < y1;) {
        const BakedImage::Row kind = image.rows[static_cast<size_t>(row - y)];
        // Two clear rows, three blended and one opaque make three runs: nothing, one pixman call
        // and one copy. Grouping matters because each pixman call has a setup cost.
        int end = row + 1;
        while (end < y1 && image.rows[static_cast<size_t>(end - y)] == kind) ++end;
        if (kind == BakedImage::Row::Blended)
          pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, static_cast<pixman_image_t*>(target.composite),
                                   x0 - x, row - y, 0, 0, x0, row, x1 - x0, end - row);
        else if (kind == BakedImage::Row::Opaque)
          for (int r = row; r < end; ++r)
            std::memcpy(target.pixels + static_cast<size_t>(r) * target.pitch + x0,
                        image.pixels.data() + static_cast<size_t>(r - y) * image.width + (x0 - x),
                        static_cast<size_t>(x1 - x0) * 4);
        row = end;
      }
      return;
    }
  }
  // Reached by opaque images, and by translucent ones when no compositor can be used.
  for (int row = y0; row < y1; ++row) {
    const uint32_t* src = image.pixels.data() + static_cast<size_t>(row - y) * image.width + (x0 - x);
    uint32_t* dst = target.pixels + static_cast<size_t>(row) * target.pitch + x0;
    if (image.opaque) {
      std::memcpy(dst, src, static_cast<size_t>(x1 - x0) * 4);
      continue;
    }
    for (int i = 0; i < x1 - x0; ++i) dst[i] = Over(src[i], dst[i]);
  }
}

// Takes straight alpha and premultiplies it once for the whole area. An empty clipped area or
// alpha 0 draws nothing.
void FillRect(const PixelTarget& target, int x, int y, int width, int height, uint32_t rgba) {
  const int x0 = std::max(x, target.clipX0), y0 = std::max(y, target.clipY0);
  const int x1 = std::min(x + width, target.clipX1), y1 = std::min(y + height, target.clipY1);
  if (x0 >= x1 || y0 >= y1 || (rgba >> 24) == 0) return;
  FillPremultiplied(target, x0, y0, x1, y1, Premultiply(rgba));
}

}  // namespace engine
