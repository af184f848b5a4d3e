/*
 * Stores material properties and named CPU shaders, and copies or scales pictures. Blit ties them
 * together: it looks up the material's shader in the current engine's Shaders and lets it write
 * the destination, or else copies the pixels itself, through SampleBilinear when the sizes differ.
 */
#include "engine/offscreen/material.h"

#include <algorithm>
#include <cmath>

#include "engine/offscreen/render_texture.h"

namespace engine {

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(std::string property, std::shared_ptr<Texture> texture) {
  textures_[std::move(property)] = std::move(texture);
}

float Material::GetFloat(std::string_view property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

void Shaders::Register(std::string name, CpuShader shader) { shaders_[std::move(name)] = std::move(shader); }

const CpuShader* Shaders::Find(std::string_view name) const {
  auto it = shaders_.find(name);
  return it == shaders_.end() ? nullptr : &it->second;
}

// Texel centres lie at half positions, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5, an
// even mix of texels 1 and 2; u = 0 gives -0.5, clamped to texel 0.
uint32_t SampleBilinear(const Texture& t, float u, float v) {
  float fx = std::clamp(u * t.Width() - 0.5f, 0.f, static_cast<float>(t.Width() - 1));
  float fy = std::clamp(v * t.Height() - 0.5f, 0.f, static_cast<float>(t.Height() - 1));
  int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  int x1 = std::min(x0 + 1, t.Width() - 1), y1 = std::min(y0 + 1, t.Height() - 1);
  float ax = fx - x0, ay = fy - y0;
  uint32_t p[4] = {t.PixelAt(x0, y0), t.PixelAt(x1, y0), t.PixelAt(x0, y1), t.PixelAt(x1, y1)};
  float w[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
  uint32_t out = 0;
  // Blends each 8-bit channel separately. The weights sum to 1, so a rounded channel stays within
  // 255 and does not spill into the next.
  for (int shift = 0; shift < 32; shift += 8) {
    float c = 0;
    for (int k = 0; k < 4; ++k) c += static_cast<float>((p[k] >> shift) & 0xFF) * w[k];
    out |= static_cast<uint32_t>(std::lround(c)) << shift;
  }
  return out;
}

void Blit(const Texture& source, RenderTexture& destination, const Material* material, int pass) {
  if (material) {
    if (const CpuShader* shader = Shaders::Get().Find(material->ShaderName())) {
      (*shader)({source, destination, *material, pass});
      return;
    }
  }
  int w = destination.Width(), h = destination.Height();
  if (w == source.Width() && h == source.Height()) {
    destination.Write(source.Pixels());
    return;
  }
  // Samples at destination pixel centres: going from width 4 to 2, x = 0 gives u = 0.25 and fx =
  // 0.5, the average of texels 0 and 1.
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out[static_cast<size_t>(y) * w + x] = SampleBilinear(source, (x + 0.5f) / w, (y + 0.5f) / h);
  destination.Write(std::move(out));
}

}  // namespace engine
