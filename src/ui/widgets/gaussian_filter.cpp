/*
 * Blurs a rendered picture on the CPU through passes registered as a shader. OnRenderImage copies
 * the source, halves it lod times with pass 0, then alternates the horizontal pass 1 and the
 * vertical pass 2 between two temporary textures before writing the destination. Blurring the
 * shrunken copy costs less and spreads wider in the final picture. The temporaries are given back
 * before the call ends.
 */
#include "ui/widgets/gaussian_filter.h"

#include <algorithm>
#include <cmath>

namespace Gaussian {
namespace {

// Five taps of a binomial kernel (1 4 6 4 1) / 16, two pixels apart: a wide, cheap blur per pass.
void BlurPass(const engine::Texture& src, engine::RenderTexture& dst, int dx, int dy) {
  static constexpr int kWeights[5] = {1, 4, 6, 4, 1};
  int w = src.Width(), h = src.Height();
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  const std::vector<uint32_t>& in = src.Pixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t sum[4] = {0, 0, 0, 0};
      for (int k = -2; k <= 2; ++k) {
        // Taps beyond the border repeat the edge pixel: at x = 1 in a wide picture the columns -3,
        // -1, 1, 3, 5 become 0, 0, 1, 3, 5.
        int sx = std::clamp(x + k * dx * 2, 0, w - 1), sy = std::clamp(y + k * dy * 2, 0, h - 1);
        uint32_t p = in[static_cast<size_t>(sy) * w + sx];
        for (int c = 0; c < 4; ++c) sum[c] += ((p >> (8 * c)) & 0xFF) * kWeights[k + 2];
      }
      uint32_t v = 0;
      // Adding 8 rounds to nearest, as the weights total 16: a sum of 100 gives 6. The largest
      // sum, 255 * 16 = 4080, gives 255, so no channel spills into the next.
      for (int c = 0; c < 4; ++c) v |= ((sum[c] + 8) / 16) << (8 * c);
      out[static_cast<size_t>(y) * w + x] = v;
    }
  dst.Write(std::move(out));
}

// Samples at pixel centres: shrinking 4 columns to 2 reads at 0.25 and 0.75, each on the border
// between two source columns, so bilinear sampling blends both.
void DownSample(const engine::Texture& src, engine::RenderTexture& dst) {
  int w = dst.Width(), h = dst.Height();
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out[static_cast<size_t>(y) * w + x] = engine::SampleBilinear(src, (x + 0.5f) / w, (y + 0.5f) / h);
  dst.Write(std::move(out));
}

}  // namespace

void GaussianFilter::RegisterShader() {
  engine::Shaders& shaders = engine::Shaders::Get();
  // Called for each rendered image, so it returns early once the shader is registered.
  if (shaders.Find(BlurShader)) return;
  shaders.Register(BlurShader, [](const engine::ShaderPass& p) {
    switch (p.pass) {
      case 0: DownSample(p.source, p.destination); break;
      case 1: BlurPass(p.source, p.destination, 1, 0); break;
      case 2: BlurPass(p.source, p.destination, 0, 1); break;
      default: engine::Blit(p.source, p.destination); break;
    }
  });
}

void GaussianFilter::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  RegisterShader();
  if (!gaussianMat) gaussianMat = std::make_shared<engine::Material>(BlurShader);
  using engine::RenderTexture;
  std::shared_ptr<RenderTexture> down = RenderTexture::GetTemporary(source.Width(), source.Height());
  engine::Blit(*source.GetTexture(), *down);
  // With lod 2, 1920 x 1080 becomes 960 x 540 and then 480 x 270; zero or less keeps the full
  // size.
  for (int i = 0; i < lod; ++i) {
    // Halving stops at 1 x 1: a picture never shrinks to nothing.
    std::shared_ptr<RenderTexture> half =
        RenderTexture::GetTemporary(std::max(1, down->Width() / 2), std::max(1, down->Height() / 2));
    engine::Blit(*down->GetTexture(), *half, gaussianMat.get(), 0);
    // Released only after the smaller copy has been made from it.
    RenderTexture::ReleaseTemporary(down);
    down = half;
  }
  std::shared_ptr<RenderTexture> a = RenderTexture::GetTemporary(down->Width(), down->Height());
  std::shared_ptr<RenderTexture> b = RenderTexture::GetTemporary(down->Width(), down->Height());
  lastRounds_ = std::clamp(nIterations, 0, 10);
  engine::Blit(*down->GetTexture(), *a);
  // Each round ends with its result back in a, so the final copy reads the right texture even when
  // there are no rounds.
  for (int i = 0; i < lastRounds_; ++i) {
    engine::Blit(*a->GetTexture(), *b, gaussianMat.get(), 1);
    engine::Blit(*b->GetTexture(), *a, gaussianMat.get(), 2);
  }
  engine::Blit(*a->GetTexture(), destination);
  RenderTexture::ReleaseTemporary(a);
  RenderTexture::ReleaseTemporary(b);
  RenderTexture::ReleaseTemporary(down);
}

}  // namespace Gaussian
