#include "levelmap/map/ripple_water.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/scene_file.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"

namespace {

constexpr uint32_t kStill = 0xFF008080;  // red and green 128: no push

}  // namespace

float RippleObject::Amplitude() const { return Duration > 0 ? std::max(0.f, 1 - age_ / Duration) : 0.f; }

void RippleObject::VisitFields(engine::Fields& fields) { fields.Value("Duration", Duration); }

void RippleObject::OnEnabled() { age_ = 0; }

void RippleObject::OnUpdate() {
  age_ += engine::Time::DeltaTime();
  if (age_ < Duration) return;
  // Back to the pool of the renderer that made it.
  engine::GameObject* parent = gameObject().Parent();
  NormalMapRenderer* owner = nullptr;
  for (engine::GameObject* o = parent; o && !owner; o = o->Parent()) owner = o->GetComponent<NormalMapRenderer>();
  if (owner) owner->Recycle(this);
  else gameObject().SetActive(false);
}

void NormalMapRenderer::VisitFields(engine::Fields& fields) {
  fields.Value("RippleCamera", RippleCamera);
  fields.Value("RippleRing", RippleRing);
  fields.Value("RippleRoot", RippleRoot);
  fields.Value("PreloadRippleCount", PreloadRippleCount);
}

void NormalMapRenderer::OnStart() {
  for (int i = made_; i < PreloadRippleCount; ++i) {
    RippleObject* ring = MakeRing();
    if (!ring) break;
    free_.push_back(ring);
  }
  if (!RippleRoot.Get() && RippleCamera.Get()) RippleRoot = &RippleCamera.Get()->transform();
}

RippleObject* NormalMapRenderer::Spawn() {
  while (!free_.empty()) {
    RippleObject* ring = free_.back().Get();
    free_.pop_back();
    if (ring) return ring;
  }
  return MakeRing();
}

RippleObject* NormalMapRenderer::MakeRing() {
  RippleObject* templ = RippleRing.Get();
  if (!templ) return nullptr;
  engine::GameObject* copy = engine::Instantiate(templ->gameObject(), &gameObject(), true);
  copy->SetActive(false);
  ++made_;
  return copy->GetComponent<RippleObject>();
}

void NormalMapRenderer::Recycle(RippleObject* ring) {
  if (!ring) return;
  ring->gameObject().SetActive(false);
  std::erase_if(living_, [ring](const engine::Ref<RippleObject>& r) { return r.Get() == ring || !r.Get(); });
  if (std::none_of(free_.begin(), free_.end(), [ring](const auto& r) { return r.Get() == ring; })) free_.push_back(ring);
}

std::shared_ptr<engine::RenderTexture> NormalMapRenderer::GetRenderTexture() {
  const engine::Screen& screen = engine::Screen::Get();
  const float sw = static_cast<float>(std::max(1, screen.Width())), sh = static_cast<float>(std::max(1, screen.Height()));
  if (TargetTexture) {
    radioX = TargetTexture->Width() / sw;
    radioY = TargetTexture->Height() / sh;
    return TargetTexture;
  }
  radioX = radioY = 0.5f;
  TargetTexture = std::make_shared<engine::RenderTexture>(std::max(1, static_cast<int>(0.5f * sw)),
                                                          std::max(1, static_cast<int>(0.5f * sh)), 16);
  TargetTexture->Clear(kStill);
  still_ = true;
  return TargetTexture;
}

void NormalMapRenderer::DrawRipple(int x, int y) {
  RippleObject* ring = Spawn();
  if (!ring) {
    engine::Log::Error("[NormalMapRenderer] no ring template");
    return;
  }
  engine::Transform* root = RippleRoot.Get();
  ring->gameObject().SetParent(root ? &root->gameObject() : &gameObject(), true);
  engine::Vector3 world{radioX * x, radioY * y, 10};
  if (engine::Camera* camera = RippleCamera.Get()) world = camera->ScreenToWorldPoint({radioX * x, radioY * y, 10});
  ring->transform().SetPosition(world);
  ring->gameObject().SetActive(true);
  living_.push_back(ring);
}

engine::Vector2 NormalMapRenderer::TexturePixelOf(const RippleObject& ring) const {
  engine::Vector3 p = ring.transform().Position();
  engine::Vector2 screen{p.x, p.y};
  if (engine::Camera* camera = RippleCamera.Get()) screen = camera->WorldToScreenPoint(p).XY();
  // Screen points go up from the bottom; texture rows go down from the top.
  const float h = TargetTexture ? static_cast<float>(TargetTexture->Height()) : 0.f;
  return {screen.x, h - screen.y};
}

bool NormalMapRenderer::UpdateNormals() {
  if (!TargetTexture) GetRenderTexture();
  std::erase_if(living_, [](const engine::Ref<RippleObject>& r) { return !r.Get() || !r.Get()->gameObject().ActiveSelf(); });
  if (living_.empty()) {
    if (!still_) TargetTexture->Clear(kStill), still_ = true;
    return false;
  }
  const int w = TargetTexture->Width(), h = TargetTexture->Height();
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, kStill);
  std::vector<float> push(static_cast<size_t>(w) * h * 2, 0.f);
  const float band = 14;
  for (const engine::Ref<RippleObject>& ref : living_) {
    const RippleObject& ring = *ref.Get();
    const engine::Vector2 c = TexturePixelOf(ring);
    const float r = ring.Radius(), a = ring.Amplitude();
    const int x0 = std::max(0, static_cast<int>(c.x - r - band)), x1 = std::min(w - 1, static_cast<int>(c.x + r + band));
    const int y0 = std::max(0, static_cast<int>(c.y - r - band)), y1 = std::min(h - 1, static_cast<int>(c.y + r + band));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float dx = x - c.x, dy = y - c.y, d = std::sqrt(dx * dx + dy * dy);
        if (d < 1e-3f || std::fabs(d - r) >= band) continue;
        const float s = a * std::sin(3.14159265f * (d - r) / band);
        const size_t i = (static_cast<size_t>(y) * w + x) * 2;
        push[i] += s * dx / d;
        push[i + 1] += s * dy / d;
      }
  }
  for (size_t i = 0; i < pixels.size(); ++i) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::clamp(128.f + v * 127.f, 0.f, 255.f)); };
    pixels[i] = ch(push[2 * i]) | ch(push[2 * i + 1]) << 8 | 0xFF000000u;
  }
  TargetTexture->Write(std::move(pixels));
  still_ = false;
  return true;
}

void RippleWaterNormal::VisitFields(engine::Fields& fields) { fields.Value("NormalMapRenderer", normalMapRenderer); }

void RippleWaterNormal::OnStart() {
  NormalMapRenderer* renderer = normalMapRenderer.Get();
  if (!renderer) {
    engine::Log::Error("NormalMapRenderer==null!");
    return;
  }
  if (!RippleMat) RippleMat = std::make_shared<engine::Material>("RippleWater");
  NormalTex = renderer->GetRenderTexture();
  RippleMat->SetTexture("_BumpMap", NormalTex->GetTexture());
}

void RippleWaterNormal::OnClickScreen() {
  const engine::Input& input = engine::Input::Get();
  if (input.TouchCount() < 1) return;
  const engine::Vector2 p = input.GetTouch(0).position;
  AddRipplePoint(static_cast<int>(p.x), static_cast<int>(p.y));
}

void RippleWaterNormal::AddRipplePoint(int x, int y) {
  if (NormalMapRenderer* renderer = normalMapRenderer.Get()) renderer->DrawRipple(x, y);
}

void RippleWaterNormal::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  NormalMapRenderer* renderer = normalMapRenderer.Get();
  const bool moving = renderer && RippleMat && renderer->UpdateNormals();
  if (!RippleMat || !moving) {
    destination.Write(source.GetTexture()->Pixels());
    return;
  }
  RippleMat->SetTexture("_RefractionTex", source.GetTexture());
  std::shared_ptr<engine::Texture> bump = RippleMat->GetTexture("_BumpMap");
  const int w = destination.Width(), h = destination.Height();
  if (!target_ || target_->Width() != w || target_->Height() != h) target_ = std::make_unique<engine::OffscreenRenderer>(w, h);
  std::vector<engine::Vertex> vertices;
  std::vector<int> indices;
  vertices.reserve((kGridColumns + 1) * (kGridRows + 1));
  for (int row = 0; row <= kGridRows; ++row)
    for (int col = 0; col <= kGridColumns; ++col) {
      const float u = static_cast<float>(col) / kGridColumns, v = static_cast<float>(row) / kGridRows;
      engine::Vector2 offset;
      if (bump && bump->Width() > 0 && bump->Height() > 0) {
        const int bx = std::clamp(static_cast<int>(u * bump->Width()), 0, bump->Width() - 1);
        const int by = std::clamp(static_cast<int>(v * bump->Height()), 0, bump->Height() - 1);
        const uint32_t n = bump->PixelAt(bx, by);
        offset = {((n & 0xFF) / 127.5f - 1.004f) * kStrength, (((n >> 8) & 0xFF) / 127.5f - 1.004f) * kStrength};
      }
      vertices.push_back({{u * w, v * h}, engine::Color::White(), {u - offset.x, v - offset.y}});
    }
  for (int row = 0; row < kGridRows; ++row)
    for (int col = 0; col < kGridColumns; ++col) {
      const int i = row * (kGridColumns + 1) + col;
      indices.insert(indices.end(), {i, i + 1, i + kGridColumns + 2, i, i + kGridColumns + 2, i + kGridColumns + 1});
    }
  target_->BeginFrame(engine::Color::FromRgba8(0, 0, 0));
  target_->DrawTriangles(source.GetTexture().get(), vertices, indices);
  std::vector<uint32_t> pixels = target_->ReadPixels(0, 0, w, h);
  target_->EndFrame();
  if (pixels.size() == static_cast<size_t>(w) * h) destination.Write(std::move(pixels));
  else destination.Write(source.GetTexture()->Pixels());
}
