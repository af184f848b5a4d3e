/*
 * Bends the finished picture around expanding rings. A tap goes through AddRipplePoint to
 * DrawRipple, which takes a ring from the pool and places it; the ring ages in OnUpdate and
 * returns itself through Recycle. For a frame, OnRenderImage asks UpdateNormals to draw the living
 * rings into a half-size texture, where red and green hold the sideways and vertical push, and
 * Refract then moves source pixels by that push. With no living ring the picture is copied
 * unchanged.
 */
#include "levelmap/map/ripple_water.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/scene_file.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/input.h"
#include "engine/ui/screen.h"

namespace {

constexpr uint32_t kStill = 0xFF008080;  // red and green 128: no push

// Each pixel shows the source pixel that its texel of the normal texture pushes onto it; pixels under
// still water, most of the picture, stay as they are.
void Refract(const engine::ShaderPass& p) {
  const engine::Texture& src = p.source;
  const std::shared_ptr<engine::Texture> bump = p.material.GetTexture("_BumpMap");
  const int w = p.destination.Width(), h = p.destination.Height();
  // The loops below use one set of indices for source and destination, so both must have the same
  // size. Otherwise, or without a normal texture, the picture is copied as it is.
  if (!bump || src.Width() != w || src.Height() != h) {
    engine::Blit(src, p.destination);
    return;
  }
  const std::vector<uint32_t>& in = src.Pixels();
  std::vector<uint32_t> out = in;
  const int bw = bump->Width(), bh = bump->Height();
  // Turns a channel's distance from 128 into pixels: a full push of 127 moves the picture by
  // kStrength times the shorter side.
  const float scale = RippleWaterNormal::kStrength * static_cast<float>(std::min(w, h)) / 127.f;
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx) {
      const uint32_t n = bump->PixelAt(bx, by);
      const int ox = static_cast<int>(std::lround((static_cast<int>(n & 0xFF) - 128) * scale));
      const int oy = static_cast<int>(std::lround((static_cast<int>((n >> 8) & 0xFF) - 128) * scale));
      // Pushes that round to no whole pixel are skipped, and the copy made above already holds the
      // right pixels there.
      if (ox == 0 && oy == 0) continue;
      // The block of picture pixels under one texel. Each block ends where the next begins, so
      // there are no gaps or overlaps even when sizes do not divide: 5 pixels over 2 texels give 0
      // to 2 and 2 to 5.
      const int x0 = bx * w / bw, x1 = (bx + 1) * w / bw, y0 = by * h / bh, y1 = (by + 1) * h / bh;
      for (int y = y0; y < y1; ++y) {
        // Clamping repeats the border pixels where the push would reach outside the picture.
        const size_t from = static_cast<size_t>(std::clamp(y - oy, 0, h - 1)) * w;
        for (int x = x0; x < x1; ++x) out[static_cast<size_t>(y) * w + x] = in[from + std::clamp(x - ox, 0, w - 1)];
      }
    }
  p.destination.Write(std::move(out));
}

}  // namespace

// Falls in a straight line from 1 to 0 over the ring's life: at age 0.5 of a Duration of 2 it is
// 0.75. A Duration of zero or less gives 0 and avoids the division.
float RippleObject::Amplitude() const { return Duration > 0 ? std::max(0.f, 1 - age_ / Duration) : 0.f; }

void RippleObject::VisitFields(engine::Fields& fields) { fields.Value("Duration", Duration); }

// Rings are reused, so each activation has to start the age again.
void RippleObject::OnEnabled() { age_ = 0; }

void RippleObject::OnUpdate() {
  age_ += engine::Time::DeltaTime();
  if (age_ < Duration) return;
  // Back to the pool of the renderer that made it.
  engine::GameObject* parent = gameObject().Parent();
  NormalMapRenderer* owner = nullptr;
  // The ring may hang under a separate root and not directly under its renderer, so the search
  // climbs through all parents. If none has a renderer, the ring is just switched off.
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
  // Counting starts from the rings already made, so any made by an earlier tap are part of the
  // preload number.
  for (int i = made_; i < PreloadRippleCount; ++i) {
    RippleObject* ring = MakeRing();
    if (!ring) break;
    free_.push_back(ring);
  }
  if (!RippleRoot.Get() && RippleCamera.Get()) RippleRoot = &RippleCamera.Get()->transform();
}

// Pooled rings that have been destroyed are dropped on the way. An empty pool makes a new ring, so
// PreloadRippleCount is not an upper limit; null means there is no template.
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

// Safe to call twice for one ring: the check before the push keeps it from being pooled twice and
// then handed to two taps at once.
void NormalMapRenderer::Recycle(RippleObject* ring) {
  if (!ring) return;
  ring->gameObject().SetActive(false);
  std::erase_if(living_, [ring](const engine::Ref<RippleObject>& r) { return r.Get() == ring || !r.Get(); });
  if (std::none_of(free_.begin(), free_.end(), [ring](const auto& r) { return r.Get() == ring; })) free_.push_back(ring);
}

std::shared_ptr<engine::RenderTexture> NormalMapRenderer::GetRenderTexture() {
  const engine::Screen& screen = engine::Screen::Get();
  const float sw = static_cast<float>(std::max(1, screen.Width())), sh = static_cast<float>(std::max(1, screen.Height()));
  // The texture keeps its first size, so the ratios are worked out again from the current screen.
  // A texture 960 wide made for a 1920 screen gives 0.5, and 0.25 once the screen is 3840 wide.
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
  // The tap comes in screen pixels and is scaled to the texture's pixels. Without a camera these
  // serve as the position directly, and TexturePixelOf reads them back the same way.
  engine::Vector3 world{radioX * x, radioY * y, 10};
  if (engine::Camera* camera = RippleCamera.Get()) world = camera->ScreenToWorldPoint({radioX * x, radioY * y, 10});
  ring->transform().SetPosition(world);
  // Activated only once parent and position are set; OnEnabled then restarts its age.
  ring->gameObject().SetActive(true);
  living_.push_back(ring);
}

engine::Vector2 NormalMapRenderer::TexturePixelOf(const RippleObject& ring) const {
  engine::Vector3 p = ring.transform().Position();
  engine::Vector2 screen{p.x, p.y};
  if (engine::Camera* camera = RippleCamera.Get()) screen = camera->WorldToScreenPoint(p).XY();
  // Screen points go up from the bottom; texture rows go down from the top.
  const float h = TargetTexture ? static_cast<float>(TargetTexture->Height()) : 0.f;
  // In a texture 540 high, a point 100 above the bottom lands on row 440.
  return {screen.x, h - screen.y};
}

bool NormalMapRenderer::HasLivingRings() const {
  return std::any_of(living_.begin(), living_.end(),
                     [](const engine::Ref<RippleObject>& r) { return r.Get() && r.Get()->gameObject().ActiveSelf(); });
}

// Redraws the normal texture from the living rings and returns whether there is any push to apply.
// False means the caller can copy the picture.
bool NormalMapRenderer::UpdateNormals() {
  if (!TargetTexture) GetRenderTexture();
  std::erase_if(living_, [](const engine::Ref<RippleObject>& r) { return !r.Get() || !r.Get()->gameObject().ActiveSelf(); });
  if (living_.empty()) {
    // The flag lets the texture be cleared once after the last ring ends, not on every quiet
    // frame.
    if (!still_) TargetTexture->Clear(kStill), still_ = true;
    return false;
  }
  const int w = TargetTexture->Width(), h = TargetTexture->Height();
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, kStill);
  std::vector<float> push(static_cast<size_t>(w) * h * 2, 0.f);
  // Half the width of a ring's wave in texels: the push reaches this far inside and outside the
  // radius.
  const float band = 14;
  for (const engine::Ref<RippleObject>& ref : living_) {
    const RippleObject& ring = *ref.Get();
    const engine::Vector2 c = TexturePixelOf(ring);
    const float r = ring.Radius(), a = ring.Amplitude();
    // The box around the ring is cut to the texture. A ring wholly outside gives an end before its
    // start, so the loops do not run.
    const int x0 = std::max(0, static_cast<int>(c.x - r - band)), x1 = std::min(w - 1, static_cast<int>(c.x + r + band));
    const int y0 = std::max(0, static_cast<int>(c.y - r - band)), y1 = std::min(h - 1, static_cast<int>(c.y + r + band));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float dx = x - c.x, dy = y - c.y, d = std::sqrt(dx * dx + dy * dy);
        // The centre has no direction and would divide by zero; texels outside the band get no
        // push.
        if (d < 1e-3f || std::fabs(d - r) >= band) continue;
        // One full sine across the band, zero at both edges and on the radius, so it joins still
        // water without a seam. At 7 texels outside the radius the push is the full amplitude
        // outwards, at 7 inside the same inwards.
        const float s = a * std::sin(3.14159265f * (d - r) / band);
        const size_t i = (static_cast<size_t>(y) * w + x) * 2;
        // Pushes add up where rings cross, and the clamp below keeps the sum within a byte.
        push[i] += s * dx / d;
        push[i + 1] += s * dy / d;
      }
  }
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Centres the push on 128: 0.5 gives 191.5, rounded to 192, and a sum of 2 is held at 255.
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(128.f + v * 127.f, 0.f, 255.f))); };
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
  // The normal texture comes with the first ring (OnRenderImage): still water never needs it.
  if (!RippleMat) RippleMat = std::make_shared<engine::Material>(kShader);
}

void RippleWaterNormal::RegisterShader() {
  engine::Shaders& shaders = engine::Shaders::Get();
  // Registers only when the name is not found, so calling it for every bent frame is harmless.
  if (!shaders.Find(kShader)) shaders.Register(kShader, Refract);
}

void RippleWaterNormal::OnClickScreen() {
  const engine::Input& input = engine::Input::Get();
  // Only the first touch makes a ring; without a touch nothing happens.
  if (input.TouchCount() < 1) return;
  const engine::Vector2 p = input.GetTouch(0).position;
  AddRipplePoint(static_cast<int>(p.x), static_cast<int>(p.y));
}

void RippleWaterNormal::AddRipplePoint(int x, int y) {
  if (NormalMapRenderer* renderer = normalMapRenderer.Get()) renderer->DrawRipple(x, y);
}

// Without a ring the material would hand the picture on unchanged, so the frame need not read it back.
// A missing normal texture is not idle: OnRenderImage says so once.
bool RippleWaterNormal::IsIdle() const {
  const NormalMapRenderer* renderer = normalMapRenderer.Get();
  return !RippleMat || !renderer || !renderer->HasLivingRings();
}

void RippleWaterNormal::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  NormalMapRenderer* renderer = normalMapRenderer.Get();
  // UpdateNormals comes last in the condition, so the rings are drawn only when both renderer and
  // material are there.
  const bool moving = renderer && RippleMat && renderer->UpdateNormals();
  if (!RippleMat || !moving) {
    engine::Blit(*source.GetTexture(), destination);
    return;
  }
  // Bound once: the renderer keeps the same target texture and writes new normals into it.
  if (!NormalTex) {
    NormalTex = renderer->GetRenderTexture();
    RippleMat->SetTexture("_BumpMap", NormalTex->GetTexture());
  }
  const std::shared_ptr<engine::Texture> bump = RippleMat->GetTexture("_BumpMap");
  if (!bump) {
    if (!warned_) engine::Log::Warning("[RippleWaterNormal] no normal texture to bend the picture by; it is shown still");
    warned_ = true;
    engine::Blit(*source.GetTexture(), destination);
    return;
  }
  // The shader has to be registered before the blit below draws with the material that names it.
  RegisterShader();
  RippleMat->SetTexture("_RefractionTex", source.GetTexture());
  engine::Blit(*source.GetTexture(), destination, RippleMat.get());
}
