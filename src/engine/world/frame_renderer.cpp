/*
 * Draws a frame by taking each camera through the same stages: paint the world, rewrite the
 * picture through image effects, then let post-render steps read the result. Offscreen cameras go
 * first, so their textures are filled before the main frame is painted. The main picture has to be
 * read back from the renderer, processed in a texture and drawn over itself before the UI, while
 * an offscreen picture is already in a texture by then. Software targets and the main picture are
 * held by an engine service, so they outlast the frame.
 */
#include "engine/world/frame_renderer.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/offscreen/render_texture.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/camera.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_painter.h"
#include "engine/world/world_painter.h"

namespace engine {
namespace {

// One software target per offscreen camera, remade when its texture's size changes.
struct OffscreenTargets final : EngineService {
  explicit OffscreenTargets(Engine&) {}
  struct Target {
    std::unique_ptr<OffscreenRenderer> renderer;
    int width = 0, height = 0;
  };
  // Keyed by the camera's instance id; a first lookup creates an entry with a null renderer, which
  // makes the caller build one.
  std::map<int, Target> byCamera;
  // The main camera's picture between its steps; kept from frame to frame so that renderers update one
  // upload instead of making a screen-sized one every frame.
  std::unique_ptr<RenderTexture> mainPicture;
  // Set at the first failed read-back, so the warning is logged once and not every frame.
  bool toldNoReadBack = false;
};

// Clamps and rounds each channel to 8 bits with red in the lowest byte: r 1, g 0.5, b 0, a 1 gives
// 0xFF0080FF.
uint32_t Pack(Color c) {
  auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return ch(c.r) | ch(c.g) << 8 | ch(c.b) << 16 | ch(c.a) << 24;
}

// The step interfaces do not derive from Component, so each component is asked by dynamic_cast
// whether it implements I. Disabled components are left out, and component order is kept.
template <class I>
std::vector<I*> Steps(const Camera& camera) {
  std::vector<I*> out;
  GameObject& o = camera.gameObject();
  for (int i = 0; i < o.ComponentCount(); ++i)
    if (auto* step = dynamic_cast<I*>(o.ComponentAt(i)); step && o.ComponentAt(i)->Enabled()) out.push_back(step);
  return out;
}

std::vector<ICameraImageEffect*> WorkingImageEffects(const Camera& camera) {
  std::vector<ICameraImageEffect*> effects = Steps<ICameraImageEffect>(camera);
  std::erase_if(effects, [](const ICameraImageEffect* e) { return e->IsIdle(); });
  return effects;
}

// Runs the image steps on `picture` in place; true when any ran.
bool RunImageEffects(const Camera& camera, RenderTexture& picture) {
  std::vector<ICameraImageEffect*> effects = WorkingImageEffects(camera);
  if (effects.empty()) return false;
  // An effect needs a source apart from its destination, so the work starts from a temporary copy.
  // Each pass turns its destination into the next source: with effects A and B, B reads what A
  // wrote, and only B's result is copied back into the picture.
  std::shared_ptr<RenderTexture> source = RenderTexture::GetTemporary(picture.Width(), picture.Height());
  source->Write(picture.GetTexture()->Pixels());
  for (ICameraImageEffect* effect : effects) {
    std::shared_ptr<RenderTexture> destination = RenderTexture::GetTemporary(picture.Width(), picture.Height());
    effect->OnRenderImage(*source, *destination);
    RenderTexture::ReleaseTemporary(source);
    source = destination;
  }
  picture.Write(source->GetTexture()->Pixels());
  RenderTexture::ReleaseTemporary(source);
  return true;
}

void RunPostRender(Camera& camera, const FrameImage& frame) {
  for (ICameraPostRender* step : Steps<ICameraPostRender>(camera)) step->OnPostRender(camera, frame);
}

}  // namespace

// The texture wins if both are set. With neither, the size is 0 and ReadPixels clips every request
// to nothing.
int FrameImage::Width() const { return texture_ ? texture_->Width() : renderer_ ? renderer_->Width() : 0; }
int FrameImage::Height() const { return texture_ ? texture_->Height() : renderer_ ? renderer_->Height() : 0; }

Rect FrameImage::ReadPixels(Rect request, std::vector<uint32_t>& pixels) const {
  // The casts drop fractions and the limits clip: on a picture 100 wide, a request from -5 to
  // 120.7 becomes 0 to 100, with the right and bottom edges exclusive.
  int x0 = std::max(0, static_cast<int>(request.xMin())), y0 = std::max(0, static_cast<int>(request.yMin()));
  int x1 = std::min(Width(), static_cast<int>(request.xMax())), y1 = std::min(Height(), static_cast<int>(request.yMax()));
  pixels.clear();
  if (x1 <= x0 || y1 <= y0) return {};
  Rect got = Rect::MinMax(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y1));
  if (texture_) {
    const Texture& t = *texture_->GetTexture();
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) pixels.push_back(t.PixelAt(x, y));
  } else if (renderer_) {
    pixels = renderer_->ReadPixels(x0, y0, x1 - x0, y1 - y0);
    // No pixels means the renderer could not read back; the empty rectangle tells the caller so.
    if (pixels.empty()) return {};
  }
  return got;
}

void FrameRenderer::RenderOffscreenCameras(Scene& scene) {
  auto& targets = Engine::Current().GetService<OffscreenTargets>().byCamera;
  for (Camera* camera : Camera::OffscreenCameras()) {
    RenderTexture& texture = *camera->TargetTexture();
    OffscreenTargets::Target& target = targets[camera->InstanceId()];
    // The target must match the texture's size, since its pixels are copied over one for one.
    if (!target.renderer || target.width != texture.Width() || target.height != texture.Height()) {
      target.renderer = std::make_unique<OffscreenRenderer>(texture.Width(), texture.Height());
      target.width = texture.Width();
      target.height = texture.Height();
    }
    OffscreenRenderer& r = *target.renderer;
    r.BeginFrame(camera->BackgroundColor());
    WorldPainter::Paint(scene, r, camera->View());
    std::vector<uint32_t> pixels = r.ReadPixels(0, 0, texture.Width(), texture.Height());
    r.EndFrame();
    // A read-back of the wrong size would not fill the texture, so the plain background stands in.
    // The effects and post-render steps below still run on it.
    if (pixels.size() == static_cast<size_t>(texture.Width()) * texture.Height())
      texture.Write(std::move(pixels));
    else
      texture.Clear(Pack(camera->BackgroundColor()));
    RunImageEffects(*camera, texture);
    RunPostRender(*camera, FrameImage(nullptr, &texture));
  }
}

namespace {

// The main camera's picture (the world it sees, before the UI goes over it) through its image steps,
// drawn back over itself. A renderer that cannot read back keeps the picture as it was.
void RunMainImageEffects(const Camera& camera, Renderer& renderer) {
  // Asked first, because reading back a whole frame is wasted when no effect would change it.
  if (WorkingImageEffects(camera).empty()) return;
  const int w = renderer.Width(), h = renderer.Height();
  std::vector<uint32_t> pixels = renderer.ReadPixels(0, 0, w, h);
  OffscreenTargets& targets = Engine::Current().GetService<OffscreenTargets>();
  if (pixels.size() != static_cast<size_t>(w) * h) {
    if (!targets.toldNoReadBack)
      Log::Warning("[FrameRenderer] the renderer cannot read back its frame: image steps of the main camera are skipped");
    targets.toldNoReadBack = true;
    return;
  }
  if (!targets.mainPicture || targets.mainPicture->Width() != w || targets.mainPicture->Height() != h)
    targets.mainPicture = std::make_unique<RenderTexture>(w, h);
  RenderTexture& picture = *targets.mainPicture;
  picture.Write(std::move(pixels));
  RunImageEffects(camera, picture);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Texture coordinates grow along with the positions, so each pixel lands where it was read. The
  // triangles 0, 1, 2 and 0, 2, 3 share the diagonal between vertices 0 and 2.
  const Vertex quad[4] = {{{0, fh}, Color::White(), {0, 1}}, {{0, 0}, Color::White(), {0, 0}},
                          {{fw, 0}, Color::White(), {1, 0}}, {{fw, fh}, Color::White(), {1, 1}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  // A clip still set from painting would cut the full-frame quad.
  renderer.SetClip(std::nullopt);
  renderer.DrawTriangles(picture.GetTexture().get(), quad, indices);
}

}  // namespace

void FrameRenderer::RenderFrame(Scene& scene, std::span<const UiDrawItem> ui, Renderer& renderer) {
  RenderOffscreenCameras(scene);
  Camera* camera = Camera::Main();
  // Without a main camera the frame is still opened, on a fixed colour, so the UI gets drawn.
  renderer.BeginFrame(camera ? camera->BackgroundColor() : Color::FromRgba8(24, 46, 72));
  if (camera) {
    WorldPainter::Paint(scene, renderer, camera->View());
    RunMainImageEffects(*camera, renderer);
  }
  UiPainter::Paint(ui, renderer);
  // Runs after the UI so that captures include it, and before EndFrame while the frame is still
  // open.
  if (camera) RunPostRender(*camera, FrameImage(&renderer, nullptr));
  renderer.EndFrame();
}

// Touch steps are gathered without asking IsIdle, so a tap also reaches an effect that the frame
// is currently skipping.
void FrameRenderer::TouchImageEffects() {
  if (Camera* camera = Camera::Main())
    for (ICameraTouchEffect* step : Steps<ICameraTouchEffect>(*camera)) step->OnClickScreen();
}

void FrameRenderer::RenderFrame(Scene& scene, Renderer& renderer) {
  RenderFrame(scene, UiFrame::Get().DrawList(), renderer);
}

}  // namespace engine
