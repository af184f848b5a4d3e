// The main camera's image steps: they rewrite the world's picture and leave the UI over it alone, a
// renderer that cannot read back skips them with one line, and taps reach its touch steps. An idle step
// costs nothing; a working one is drawn back every frame without a bake of its own.
#include <gtest/gtest.h>

#include "engine/offscreen/render_texture.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/camera.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_fixture.h"
#include "engine/world/frame_renderer.h"
#include "engine/world/world_renderers.h"

namespace {

constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0xFF00FF00;

// Paints the whole picture green and counts the taps it is given.
struct GreenWater : engine::Component, engine::ICameraImageEffect, engine::ICameraTouchEffect {
  void OnRenderImage(engine::RenderTexture& src, engine::RenderTexture& dst) override {
    ++runs;
    dst.Clear(kGreen);
  }
  void OnClickScreen() override { taps += engine::Input::Get().TouchCount(); }
  int runs = 0, taps = 0;
};

// Draws nothing and cannot read back.
struct BlindRenderer final : engine::Renderer {
  int Width() const override { return 100; }
  int Height() const override { return 100; }
  void BeginFrame(engine::Color) override {}
  void EndFrame() override {}
  void SetClip(std::optional<engine::Rect>) override {}
  void DrawTriangles(const engine::Texture*, std::span<const engine::Vertex>, std::span<const int>) override {}
};

// Shades the picture by the frame count, so every frame's picture differs from the last; idle on demand.
struct Dimmer : engine::Component, engine::ICameraImageEffect {
  void OnRenderImage(engine::RenderTexture& src, engine::RenderTexture& dst) override {
    std::vector<uint32_t> px = src.GetTexture()->Pixels();
    ++runs;
    for (uint32_t& p : px) p = (p & 0xFFFFFF00u) | static_cast<uint32_t>(runs);
    dst.Write(std::move(px));
  }
  bool IsIdle() const override { return idle; }
  bool idle = false;
  int runs = 0;
};

class MainCameraEffects : public testing_support::UiTest {
 protected:
  MainCameraEffects() {
    engine::GameObject* o = engine::GameObject::Create("Main");
    o->AddComponent<engine::Camera>();
    water = o->AddComponent<GreenWater>();
  }
  GreenWater* water = nullptr;
};

TEST_F(MainCameraEffects, StepsRewriteTheWorldUnderTheUi) {
  ImageNode("Button", nullptr, {0, 0}, {200, 200}, engine::Color::FromRgba8(255, 0, 0));
  engine::OffscreenRenderer r(1080, 1920);
  for (int frame = 0; frame < 2; ++frame) engine::FrameRenderer::RenderFrame(Eng().GetScene(), r);
  EXPECT_EQ(water->runs, 2);
  EXPECT_EQ(r.PixelAt(540, 960), kRed) << "the UI is drawn over the stepped picture";
  EXPECT_EQ(r.PixelAt(100, 100), kGreen);
}

TEST_F(MainCameraEffects, AnIdleStepCostsNoReadBackAndLeavesThePictureAlone) {
  water->SetEnabled(false);
  Dimmer* dimmer = water->gameObject().AddComponent<Dimmer>();
  dimmer->idle = true;
  ImageNode("Button", nullptr, {0, 0}, {200, 200}, engine::Color::FromRgba8(255, 0, 0));
  engine::OffscreenRenderer stepped(1080, 1920), plain(1080, 1920);
  engine::FrameRenderer::RenderFrame(Eng().GetScene(), stepped);
  EXPECT_EQ(dimmer->runs, 0);
  EXPECT_EQ(stepped.Stats().readBacks, 0);
  dimmer->SetEnabled(false);
  engine::FrameRenderer::RenderFrame(Eng().GetScene(), plain);
  EXPECT_EQ(stepped.ReadPixels(0, 0, 1080, 1920), plain.ReadPixels(0, 0, 1080, 1920));
}

// The picture changes every frame: it must show this frame's, and leave no bake behind it.
TEST_F(MainCameraEffects, AWorkingStepsPictureIsDrawnFreshEachFrameWithoutNewBakes) {
  water->SetEnabled(false);
  Dimmer* dimmer = water->gameObject().AddComponent<Dimmer>();
  engine::OffscreenRenderer r(1080, 1920);
  engine::FrameRenderer::RenderFrame(Eng().GetScene(), r);
  const int64_t bakes = r.Baked().BakesMade();
  const size_t held = r.Baked().BytesHeld();
  for (int frame = 2; frame <= 10; ++frame) {
    engine::FrameRenderer::RenderFrame(Eng().GetScene(), r);
    EXPECT_EQ(r.PixelAt(100, 100) & 0xFF, static_cast<uint32_t>(frame)) << "frame " << frame;
  }
  EXPECT_EQ(dimmer->runs, 10);
  EXPECT_EQ(r.Baked().BakesMade(), bakes);
  EXPECT_LE(r.Baked().BytesHeld(), held);
}

TEST_F(MainCameraEffects, ARendererThatCannotReadBackSkipsTheStepsAndSaysSoOnce) {
  BlindRenderer blind;
  for (int frame = 0; frame < 3; ++frame) engine::FrameRenderer::RenderFrame(Eng().GetScene(), blind);
  EXPECT_EQ(water->runs, 0);
  EXPECT_EQ(log_.Count("cannot read back"), 1);
}

TEST_F(MainCameraEffects, TapsReachTheTouchStepsOfTheMainCameraOnly) {
  engine::Input::Get().QueuePointerDown({10, 10});
  Frames(1);
  engine::FrameRenderer::TouchImageEffects();
  EXPECT_EQ(water->taps, 1);
  water->gameObject().SetActive(false);  // no main camera any more
  engine::FrameRenderer::TouchImageEffects();
  EXPECT_EQ(water->taps, 1);
}

}  // namespace
