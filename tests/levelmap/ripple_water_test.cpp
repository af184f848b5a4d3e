// The map's water ripple as a player sees it: the picture the map camera hands on stays lit while a
// ring lives, the ring really bends it, and a ripple that cannot draw leaves the picture alone.
#include <cstdlib>
#include <filesystem>

#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/camera.h"
#include "engine/ui/input.h"
#include "engine/world/frame_renderer.h"
#include "engine/world/world_renderers.h"
#include "levelmap/map/ripple_water.h"
#include "map_fixture.h"

namespace map_test {
namespace {

constexpr int kW = 1080, kH = 1920;

// Mean of r + g + b over every pixel.
double Brightness(const engine::OffscreenRenderer& r) {
  double sum = 0;
  for (int y = 0; y < kH; y += 2)
    for (int x = 0; x < kW; x += 2) {
      const uint32_t p = r.PixelAt(x, y);
      sum += (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF);
    }
  return sum / ((kW / 2) * (kH / 2));
}

std::vector<uint32_t> Picture(const engine::OffscreenRenderer& r) {
  std::vector<uint32_t> out;
  out.reserve(static_cast<size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) out.push_back(r.PixelAt(x, y));
  return out;
}

int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

class RippleTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    StartMap(5);
    ASSERT_TRUE(Load(1));
    camera = manager->BgCamera.Get();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(manager->RippleEffect.Get(), nullptr);
    AddStripes();
    Frames(1);
  }
  // Stripes across the whole view: on plain water a bend would not show.
  void AddStripes() {
    constexpr int kSize = 64;
    std::vector<uint32_t> px(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) px[y * kSize + x] = ((x / 4 + y / 4) % 2) ? 0xFFF0E0D0 : 0xFF403020;
    auto sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(kSize, kSize, std::move(px)), "stripes");
    sprite->pixelsPerUnit = 3.2f;  // 20 units across: wider and taller than the view
    engine::GameObject* o = engine::GameObject::Create("Stripes");
    const engine::Vector3 at = camera->transform().Position();
    o->transform().SetPosition({at.x, at.y, 0});
    auto* s = o->AddComponent<engine::SpriteRenderer>();
    s->SetSprite(sprite);
    s->SetSortingOrder(1000);
  }
  // A tap at the middle of the screen, as the map screen passes it on.
  void Tap() {
    engine::Input::Get().QueuePointerDown({kW / 2.f, kH / 2.f});
    Frames(1);
    manager->ApplyRipple();
    engine::Input::Get().QueuePointerUp({kW / 2.f, kH / 2.f});
  }
  void Render() { engine::FrameRenderer::RenderFrame(Eng().GetScene(), screen); }

  engine::Camera* camera = nullptr;
  engine::OffscreenRenderer screen{kW, kH};
};

TEST_F(RippleTest, ATapBendsTheMapAndKeepsItLitThroughTheRingsLife) {
  Render();
  const double before = Brightness(screen);
  const std::vector<uint32_t> still = Picture(screen);
  ASSERT_GT(before, 100);
  Tap();
  ASSERT_EQ(manager->RippleEffect.Get()->NormalMapRenderer_()->Living().size(), 1u);
  double elapsed = 1 / 64.0;
  for (double at : {0.1, 1.0, 2.5, 4.9}) {
    Frames(static_cast<int>((at - elapsed) * 64));
    elapsed = at;
    Render();
    EXPECT_NEAR(Brightness(screen), before, before * 0.1) << "at " << at << " s";
    if (at <= 2.5) {
      EXPECT_GT(Changed(Picture(screen), still), 1000) << "the ring shows at " << at << " s";
    }
    if (const char* dir = std::getenv("QUILL_SCREENSHOT_DIR"); dir && at == 1.0)
      screen.WritePng(std::filesystem::path(dir) / "ripple_map_at_1s.png");
  }
  // Once the ring is back in the pool the picture is the still one again.
  Frames(64);
  Render();
  EXPECT_EQ(Changed(Picture(screen), still), 0);
}

// Still water costs the frame nothing; a living ring rewrites the picture every frame without leaving
// a screen-sized bake behind each frame.
TEST_F(RippleTest, StillWaterReadsNothingBackAndRingsLeaveNoBakes) {
  Render();
  Render();
  EXPECT_EQ(screen.Stats().readBacks, 0);
  const size_t held = screen.Baked().BytesHeld();
  Tap();
  Render();
  for (int i = 0; i < 8; ++i) {
    Frames(4);
    Render();
  }
  // At most the first ring frame's picture, dropped once the next one replaces it.
  EXPECT_LE(screen.Baked().BytesHeld(), held + static_cast<size_t>(kW) * kH * 4);
  EXPECT_EQ(screen.Stats().readBacks, 9);
}

TEST_F(RippleTest, ARippleThatCannotDrawLeavesThePictureAsItWas) {
  Render();
  const std::vector<uint32_t> still = Picture(screen);
  // A material that has lost its normal texture.
  RippleWaterNormal* ripple = manager->RippleEffect.Get();
  ripple->NormalTex = ripple->NormalMapRenderer_()->GetRenderTexture();
  ripple->RippleMat->SetTexture("_BumpMap", nullptr);
  Tap();
  Frames(16);
  Render();
  Render();
  EXPECT_EQ(Changed(Picture(screen), still), 0);
  EXPECT_EQ(log_.Count("[RippleWaterNormal]"), 1) << "one line, not one per frame";
}

}  // namespace
}  // namespace map_test
