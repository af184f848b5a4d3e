#include "engine/render/baked_images.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <pixman.h>

#include "engine/assets/texture.h"

namespace engine {
namespace {

constexpr int64_t kUnusedFramesBeforeDrop = 60;

// Premultiplies 0xAABBGGRR.
uint32_t Premultiply(uint32_t c) {
  const uint32_t a = c >> 24;
  if (a == 255) return c;
  const auto mul = [a](uint32_t v) { return (v * a + 127) / 255; };
  return (a << 24) | (mul((c >> 16) & 0xff) << 16) | (mul((c >> 8) & 0xff) << 8) | mul(c & 0xff);
}

// dst * (255 - a) / 255 + src, for a premultiplied source, on all four channels at once.
inline uint32_t Over(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  const uint32_t inv = 255 - a;
  uint32_t rb = (dst & 0x00ff00ffu) * inv + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t ag = ((dst >> 8) & 0x00ff00ffu) * inv + 0x00800080u;
  ag = ((ag + ((ag >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  return src + (rb | (ag << 8));
}

// Bilinear sample of the texels, pixel centres mapped onto texel centres, edges clamped to the rect.
void Bake(const Texture& texture, const int t[4], uint32_t tint, BakedImage& out) {
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  const float tr = (tint & 0xff) / 255.f, tg = ((tint >> 8) & 0xff) / 255.f, tb = ((tint >> 16) & 0xff) / 255.f,
              ta = (tint >> 24) / 255.f;
  const float sx = static_cast<float>(t[2]) / out.width, sy = static_cast<float>(t[3]) / out.height;
  const std::vector<uint32_t>& px = texture.Pixels();
  const int tw = texture.Width();
  bool opaque = true;
  for (int y = 0; y < out.height; ++y) {
    const float fy = std::clamp(t[1] + (y + 0.5f) * sy - 0.5f, static_cast<float>(t[1]), t[1] + t[3] - 1.f);
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, t[1] + t[3] - 1);
    const float wy = fy - y0;
    for (int x = 0; x < out.width; ++x) {
      const float fx = std::clamp(t[0] + (x + 0.5f) * sx - 0.5f, static_cast<float>(t[0]), t[0] + t[2] - 1.f);
      const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, t[0] + t[2] - 1);
      const float wx = fx - x0;
      const uint32_t c00 = px[static_cast<size_t>(y0) * tw + x0], c10 = px[static_cast<size_t>(y0) * tw + x1];
      const uint32_t c01 = px[static_cast<size_t>(y1) * tw + x0], c11 = px[static_cast<size_t>(y1) * tw + x1];
      // Filtered on premultiplied values, so transparent texels add no colour at an edge.
      float ch[4] = {0, 0, 0, 0};
      const float w[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
      const uint32_t c[4] = {c00, c10, c01, c11};
      for (int k = 0; k < 4; ++k) {
        const float a = (c[k] >> 24) / 255.f;
        ch[0] += w[k] * (c[k] & 0xff) * a;
        ch[1] += w[k] * ((c[k] >> 8) & 0xff) * a;
        ch[2] += w[k] * ((c[k] >> 16) & 0xff) * a;
        ch[3] += w[k] * a;
      }
      const float alpha = ch[3] * ta;
      const auto channel = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 255.f))); };
      const uint32_t a8 = channel(alpha * 255.f);
      if (a8 != 255) opaque = false;
      out.pixels[static_cast<size_t>(y) * out.width + x] = (a8 << 24) | (channel(ch[2] * tb * ta) << 16) |
                                                           (channel(ch[1] * tg * ta) << 8) | channel(ch[0] * tr * ta);
    }
  }
  out.opaque = opaque;
}

}  // namespace

size_t BakedImages::KeyHash::operator()(const Key& k) const {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(k.texture);
  mix(k.version);
  mix((static_cast<uint64_t>(k.tx) << 32) | static_cast<uint32_t>(k.ty));
  mix((static_cast<uint64_t>(k.tw) << 32) | static_cast<uint32_t>(k.th));
  mix((static_cast<uint64_t>(k.width) << 32) | static_cast<uint32_t>(k.height));
  mix(k.tint);
  return static_cast<size_t>(h);
}

const BakedImage& BakedImages::Get(const Texture& texture, const int texels[4], int width, int height,
                                   uint32_t tint) {
  const Key key{texture.Id(), texture.Version(), texels[0], texels[1], texels[2], texels[3], width, height, tint};
  auto [it, fresh] = images_.try_emplace(key);
  BakedImage& image = it->second;
  if (fresh) {
    image.width = width;
    image.height = height;
    Bake(texture, texels, tint, image);
    ++bakes_;
  }
  image.lastUsedFrame = frame_;
  return image;
}

void BakedImages::EndFrame() {
  ++frame_;
  std::erase_if(images_, [this](const auto& e) { return frame_ - e.second.lastUsedFrame > kUnusedFramesBeforeDrop; });
}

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
  if (!image.opaque && target.composite) {
    if (!image.composite)
      image.composite = MakeCompositeTarget(const_cast<uint32_t*>(image.pixels.data()), image.width, image.height,
                                            image.width);
    if (image.composite) {
      pixman_image_composite32(PIXMAN_OP_OVER, static_cast<pixman_image_t*>(image.composite.get()), nullptr,
                               static_cast<pixman_image_t*>(target.composite), x0 - x, y0 - y, 0, 0, x0, y0, x1 - x0,
                               y1 - y0);
      return;
    }
  }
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

void FillRect(const PixelTarget& target, int x, int y, int width, int height, uint32_t rgba) {
  const int x0 = std::max(x, target.clipX0), y0 = std::max(y, target.clipY0);
  const int x1 = std::min(x + width, target.clipX1), y1 = std::min(y + height, target.clipY1);
  if (x0 >= x1 || y0 >= y1 || (rgba >> 24) == 0) return;
  const uint32_t src = Premultiply(rgba);
  for (int row = y0; row < y1; ++row) {
    uint32_t* dst = target.pixels + static_cast<size_t>(row) * target.pitch + x0;
    if ((src >> 24) == 255) std::fill(dst, dst + (x1 - x0), src);
    else
      for (int i = 0; i < x1 - x0; ++i) dst[i] = Over(src, dst[i]);
  }
}

}  // namespace engine
