// World renderers in sorting order, cameras drawing into render textures with image and after-render
// steps, read-back from the offscreen renderer, CPU shaders by name, temporaries, and masks on rotated
// images cutting their children to the rotated rectangle.
#include <gtest/gtest.h>

#include "engine/offscreen/material.h"
#include "engine/offscreen/render_texture.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/camera.h"
#include "engine/ui/polygon_clip.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_painter.h"
#include "engine/world/frame_renderer.h"
#include "engine/world/world_renderers.h"

namespace {

using engine::Color;
using engine::Vector2;
using testing_support::UiTest;

// Packed as 0xAABBGGRR: red is the lowest byte and alpha the highest.
constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0xFF00FF00, kBlue = 0xFFFF0000;

// Size divided by ppu is the width in world units, so 100 pixels at the default 100 make one unit.
std::shared_ptr<engine::Sprite> SolidSprite(uint32_t rgba, int size, float ppu = 100) {
  auto sprite = engine::Sprite::FromTexture(engine::Texture::Solid(size, size, rgba), "solid");
  sprite->pixelsPerUnit = ppu;
  return sprite;
}

engine::SpriteRenderer* AddSprite(const char* name, Vector2 at, uint32_t rgba, int order) {
  engine::GameObject* o = engine::GameObject::Create(name);
  o->transform().SetPosition({at.x, at.y, 0});
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(SolidSprite(rgba, 100));
  r->SetSortingOrder(order);
  return r;
}

class CamerasTest : public UiTest {
 protected:
  // Created before any test body runs, so it is the first camera in the scene and the one
  // Camera::Main() is expected to return.
  CamerasTest() { main = engine::GameObject::Create("Main")->AddComponent<engine::Camera>(); }
  engine::Camera* main = nullptr;
};

TEST_F(CamerasTest, WorldSpritesDrawBySortingOrderAndReadBack) {
  AddSprite("Front", {0, 0}, kRed, 5);
  AddSprite("Back", {0.5f, 0}, kGreen, 1);  // later in the tree but lower in order
  engine::OffscreenRenderer r(1080, 1920);
  engine::FrameRenderer::RenderFrame(Eng().GetScene(), r);
  EXPECT_EQ(r.PixelAt(540, 960), kRed);
  // Red ends half a unit right of the centre and green a whole unit, so this pixel tells them
  // apart only while a unit spans between 80 and 160 pixels.
  EXPECT_EQ(r.PixelAt(540 + 80, 960), kGreen);  // only the back one reaches there
  std::vector<uint32_t> pixels = r.ReadPixels(530, 950, 20, 20);
  ASSERT_EQ(pixels.size(), 400u);
  EXPECT_EQ(pixels[0], kRed);
  // From (1070, 1910) only 10 by 10 pixels are left of the 1080 by 1920 target, hence 100.
  EXPECT_EQ(r.ReadPixels(1070, 1910, 50, 50).size(), 100u);  // clipped to the target
}

TEST_F(CamerasTest, RenderTextureCameraSeesOnlyItsCornerAndRunsItsSteps) {
  // Far from the main camera's view and directly under the second camera, so each camera has one
  // sprite of its own to find.
  AddSprite("Fish", {-100, -100}, kBlue, 0);
  AddSprite("OnScreen", {0, 0}, kRed, 0);
  engine::GameObject* o = engine::GameObject::Create("RTCamera0");
  o->transform().SetPosition({-100, -100, 0});
  auto* cam = o->AddComponent<engine::Camera>();
  cam->SetOrthographicSize(3.2f);
  // White with zero alpha inverts to 0x00000000, so a picture without the sprite cannot pass for
  // the expected yellow.
  cam->SetBackgroundColor({1, 1, 1, 0});
  auto texture = std::make_shared<engine::RenderTexture>(64, 64, 16);
  cam->SetTargetTexture(texture);
  // A second camera, with a target texture of its own, does not replace the main one.
  EXPECT_EQ(engine::Camera::Main(), main);

  struct Invert : engine::Component, engine::ICameraImageEffect {
    void OnRenderImage(engine::RenderTexture& src, engine::RenderTexture& dst) override {
      std::vector<uint32_t> p = src.GetTexture()->Pixels();
      // Keeps alpha and flips the other three bytes: blue 0xFFFF0000 becomes 0xFF00FFFF, which is
      // yellow.
      for (uint32_t& v : p) v = (v & 0xFF000000) | (~v & 0x00FFFFFF);
      dst.Write(std::move(p));
    }
  };
  struct Probe : engine::Component, engine::ICameraPostRender {
    void OnPostRender(engine::Camera&, const engine::FrameImage& frame) override {
      std::vector<uint32_t> px;
      // Asks for more than the 64 by 64 picture holds; the returned rectangle says what was really
      // read, 64 - 28 = 36 pixels each way.
      got = frame.ReadPixels({28, 28, 100, 100}, px);
      first = px.empty() ? 0 : px[0];
    }
    engine::Rect got;
    uint32_t first = 0;
  };
  o->AddComponent<Invert>();
  auto* probe = o->AddComponent<Probe>();
  uint64_t version = texture->GetTexture()->Version();
  engine::FrameRenderer::RenderOffscreenCameras(Eng().GetScene());
  EXPECT_GT(texture->GetTexture()->Version(), version);  // contents change every frame
  EXPECT_EQ(texture->GetTexture()->PixelAt(32, 32), 0xFF00FFFF);  // blue, inverted to yellow
  EXPECT_EQ(probe->got, (engine::Rect{28, 28, 36, 36}));  // the capture is clipped to the picture
  // The probe sees yellow and not blue, so the after-render step runs once the image effect has
  // been applied.
  EXPECT_EQ(probe->first, 0xFF00FFFF);
}

TEST_F(CamerasTest, SpriteMaskCutsOnlyRenderersInItsRange) {
  auto* inside = AddSprite("Masked", {0, 0}, kRed, 1001);
  // Both sprites ask to be visible only inside a mask; their sorting orders, 1001 and 5, decide
  // whether this mask applies to them.
  inside->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
  auto* outOfRange = AddSprite("Other", {0, 2}, kGreen, 5);
  outOfRange->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
  engine::GameObject* m = engine::GameObject::Create("masks");
  m->transform().SetLocalScale({0.5f, 0.5f, 1});
  auto* mask = m->AddComponent<engine::SpriteMask>();
  mask->SetSprite(SolidSprite(0xFFFFFFFF, 100));
  mask->SetCustomRange(1000, 1002);
  engine::OffscreenRenderer r(1080, 1920);
  engine::FrameRenderer::RenderFrame(Eng().GetScene(), r);
  EXPECT_EQ(r.PixelAt(540, 960), kRed);
  // Without the mask red would reach this pixel, since its half unit spans more than 40 pixels;
  // the mask's quarter unit does not.
  EXPECT_NE(r.PixelAt(540 + 40, 960), kRed);  // outside the half-size mask
  EXPECT_NE(r.PixelAt(540, 960 - 200), kGreen);  // order 5 is outside the range: under no mask, hidden
}

TEST_F(CamerasTest, ShadersByNameTemporariesAndBlit) {
  // The colour depends on the pass, so green proves that the shader was found by name and that
  // pass 1 reached it.
  engine::Shaders::Get().Register("Test/Fill", [](const engine::ShaderPass& p) {
    p.destination.Clear(p.pass == 1 ? kGreen : kRed);
  });
  auto source = engine::Texture::Solid(8, 8, kBlue);
  auto dst = engine::RenderTexture::GetTemporary(4, 4);
  engine::Material fill("Test/Fill");
  engine::Blit(*source, *dst, &fill, 1);
  EXPECT_EQ(dst->GetTexture()->PixelAt(0, 0), kGreen);
  // An unregistered name is no error: Blit falls back to copying, here from 8 by 8 down to 4 by 4.
  engine::Material unknown("Nobody/Has");
  engine::Blit(*source, *dst, &unknown);
  EXPECT_EQ(dst->GetTexture()->PixelAt(3, 3), kBlue);  // a plain, scaled copy
  engine::RenderTexture::ReleaseTemporary(dst);
  // The test still holds dst, so equal pointers mean the released texture itself was handed out
  // again and not a new one at a reused address.
  EXPECT_EQ(engine::RenderTexture::GetTemporary(4, 4), dst);
  // Zero and negative sizes are raised to 1.
  auto tiny = engine::RenderTexture::GetTemporary(0, -3);
  EXPECT_EQ(tiny->Width(), 1);
  EXPECT_EQ(tiny->Height(), 1);
}

TEST_F(CamerasTest, RotatedMaskCutsItsChildToTheRotatedRectangle) {
  engine::Image& mask = ImageNode("Clip", nullptr, {0, 0}, {400, 400});
  // The mask's own image is hidden, so any red comes from the child.
  mask.gameObject().AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
  mask.transform().SetLocalRotation(45);
  engine::Image& child = ImageNode("Page", mask.GetRectTransform(), {0, 0}, {1000, 1000}, {1, 0, 0, 1});
  child.transform().SetLocalRotation(-45);  // upright again, larger than the mask
  engine::OffscreenRenderer r(1080, 1920);
  engine::UiPainter::PaintFrame(Eng().GetScene(), r);
  EXPECT_EQ(r.PixelAt(540, 960), kRed);
  EXPECT_EQ(r.PixelAt(540, 960 - 270), kRed);   // the diamond's top half-diagonal is 283 px
  // A point lies in the diamond while its horizontal and vertical distances from the centre add up
  // to at most 283. Here they make 380, though each alone is below 283, so cutting to the bounding
  // box would leave red.
  EXPECT_NE(r.PixelAt(540 + 190, 960 - 190), kRed);  // inside the mask's bounding box, outside the diamond
  EXPECT_NE(r.PixelAt(540, 960 - 300), kRed);
}

TEST(PolygonClip, TrianglesKeepTheirAttributesAlongTheCut) {
  // Both uv.x and the red channel equal x / 10 at all three corners, so they must at every point
  // of the triangle too: a vertex made by the cut at x = 5 has to carry 0.5 in both.
  std::vector<engine::Vertex> tri{{{0, 0}, Color{0, 0, 0, 1}, {0, 0}}, {{10, 0}, Color{1, 1, 1, 1}, {1, 0}},
                                  {{0, 10}, Color{0, 0, 0, 1}, {0, 1}}};
  std::vector<int> idx{0, 1, 2};
  // The corner (5, 5) lies exactly on the triangle's long side, so the whole square is inside the
  // triangle.
  std::vector<Vector2> square{{0, 0}, {0, 5}, {5, 5}, {5, 0}};
  std::vector<engine::Vertex> out;
  std::vector<int> outIdx;
  engine::ClipTriangles(tri, idx, square, out, outIdx);
  ASSERT_FALSE(outIdx.empty());
  for (const auto& v : out) {
    EXPECT_LE(v.position.x, 5.0001f);
    EXPECT_LE(v.position.y, 5.0001f);
    EXPECT_NEAR(v.uv.x, v.position.x / 10, 1e-5f);
    EXPECT_NEAR(v.color.r, v.position.x / 10, 1e-5f);
  }
  // Lies wholly beyond the triangle but turns the same way round as the square, so an empty result
  // comes from its position and not from its winding.
  std::vector<Vector2> far{{20, 20}, {20, 30}, {30, 30}};
  // Emptied first, so leftovers of the first cut cannot be taken for output of the second.
  out.clear();
  outIdx.clear();
  engine::ClipTriangles(tri, idx, far, out, outIdx);
  EXPECT_TRUE(outIdx.empty());
}

}  // namespace
