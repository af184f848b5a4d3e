// The offscreen renderer draws the UI as the window would: sprites (SVG), sliced and filled images,
// masks, canvas-group fades, text and effects, in draw order; and writes the frame as a PNG file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_painter.h"
#include "support/engine_fixture.h"

namespace {

using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;

// Half the design size: one design unit is half a pixel.
class OffscreenTest : public testing_support::EngineTest {
 protected:
  OffscreenTest() : target_(540, 960) {
    engine::Screen::Get().SetSize(540, 960);
    root_ = &RectTransform::CreateObject("Canvas");
    root_->gameObject().AddComponent<engine::Canvas>();
    camera_ = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera_->SetBackgroundColor(Color::Black());
  }
  Image& Box(const char* name, Vector2 position, Vector2 size, Color color, RectTransform* parent = nullptr) {
    RectTransform& r = RectTransform::CreateObject(name, &(parent ? parent : root_)->gameObject());
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    Image* image = r.gameObject().AddComponent<Image>();
    image->SetColor(color);
    return *image;
  }
  void Paint() { engine::UiPainter::PaintFrame(Eng().GetScene(), target_); }
  // The pixel at a design point (origin at the canvas centre, y up), as 0xAABBGGRR.
  uint32_t At(float x, float y) const {
    return target_.PixelAt(static_cast<int>(270 + x / 2), static_cast<int>(480 - y / 2));
  }
  static uint32_t Rgb(int r, int g, int b) { return 0xff000000u | (b << 16) | (g << 8) | r; }

  engine::OffscreenRenderer target_;
  RectTransform* root_ = nullptr;
  engine::Camera* camera_ = nullptr;
};

TEST_F(OffscreenTest, DrawsInOrderWithGroupFadesAndMasks) {
  ASSERT_TRUE(target_.IsValid());
  Box("Red", {0, 0}, {400, 400}, {1, 0, 0, 1});
  Box("Blue", {100, 0}, {200, 200}, {0, 0, 1, 1});  // later sibling: on top
  Image& faded = Box("Faded", {-300, 600}, {200, 200}, Color::White());
  faded.gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  Image& maskImage = Box("Mask", {0, -600}, {100, 100}, {0, 1, 0, 1});
  maskImage.gameObject().AddComponent<engine::RectMask2D>();
  Box("Masked", {75, 0}, {100, 100}, {1, 1, 0, 1}, maskImage.GetRectTransform());
  Paint();

  EXPECT_EQ(At(-150, 0), Rgb(255, 0, 0));
  EXPECT_EQ(At(100, 0), Rgb(0, 0, 255));
  EXPECT_EQ(At(300, 0), Rgb(0, 0, 0));  // background
  uint32_t half = At(-300, 600);
  EXPECT_NEAR(static_cast<int>(half & 0xff), 128, 2);  // white at half alpha over black
  EXPECT_EQ(At(40, -600), Rgb(255, 255, 0));           // the yellow child inside the mask
  EXPECT_EQ(At(-40, -600), Rgb(0, 255, 0));            // the mask image where the child is not
  EXPECT_EQ(At(100, -600), Rgb(0, 0, 0));              // the child outside the mask is clipped
}

TEST_F(OffscreenTest, SlicedAndFilledImagesFromSvgSprites) {
  auto frame = engine::Sprites::Get().Load("EngineTests/frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Size(), (Vector2{30, 30}));
  EXPECT_TRUE(frame->HasBorder());

  Image& sliced = Box("Sliced", {0, 0}, {400, 200}, Color::White());
  sliced.SetSprite(frame);
  sliced.SetType(Image::Type::Sliced);
  Image& filled = Box("Filled", {0, 500}, {400, 100}, {0, 1, 0, 1});
  filled.SetType(Image::Type::Filled);
  filled.SetFillAmount(0.25f);
  Image& native = Box("Native", {0, -500}, {1, 1}, Color::White());
  native.SetSprite("EngineTests/frame");
  native.SetNativeSize();
  EXPECT_EQ(native.GetRectTransform()->Size(), (Vector2{30, 30}));
  Paint();

  // Borders keep their 10 units; the centre stretches.
  EXPECT_EQ(At(-195, 0), Rgb(255, 0, 0));
  EXPECT_EQ(At(0, 95), Rgb(255, 0, 0));
  EXPECT_EQ(At(0, 0), Rgb(0, 0, 255));
  EXPECT_EQ(At(-180, 80), Rgb(0, 0, 255));
  // Borders that meet leave no texels for the centre: it stretches the seam's texel, never a hole.
  Image& pill = Box("Pill", {0, -300}, {400, 100}, Color::White());
  pill.SetSprite("EngineTests/pill");
  pill.SetType(Image::Type::Sliced);
  Paint();
  EXPECT_EQ(At(0, -300), Rgb(255, 0, 0));
  // A quarter filled from the left.
  EXPECT_EQ(At(-150, 500), Rgb(0, 255, 0));
  EXPECT_EQ(At(-50, 500), Rgb(0, 0, 0));
}

TEST_F(OffscreenTest, ASpriteTurnedAQuarterDrawsTurned) {
  // Red above blue; a quarter turn to the left puts red on the left.
  for (float turn : {90.f, -90.f}) {
    Image& halves = Box("Halves", {0, 0}, {400, 400}, Color::White());
    halves.SetSprite("EngineTests/halves");
    halves.transform().SetLocalRotation(turn);
    Paint();
    const uint32_t red = Rgb(255, 0, 0), blue = Rgb(0, 0, 255);
    EXPECT_EQ(At(-100, 100), turn > 0 ? red : blue) << turn;
    EXPECT_EQ(At(100, 100), turn > 0 ? blue : red) << turn;
    engine::Destroy(&halves.gameObject());
    Frames(1);
  }
}

TEST_F(OffscreenTest, AtlasSpritesByName) {
  auto atlas = engine::Sprites::Get().LoadAtlas("EngineTests/Atlas");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->SpriteCount(), 2);
  auto green = engine::Sprites::Get().Load("EngineTests/Atlas:green");
  ASSERT_NE(green, nullptr);
  EXPECT_EQ(green->name, "green");
  EXPECT_EQ(green->Size(), (Vector2{40, 20}));
  EXPECT_EQ(engine::Sprites::Get().Load("EngineTests/Atlas:missing"), nullptr);
  EXPECT_EQ(engine::Sprites::Get().Load("EngineTests/Atlas:missing"), nullptr);
  EXPECT_EQ(log_.Count("sprite not found: EngineTests/Atlas:missing"), 1);  // warned once
  EXPECT_EQ(engine::Sprites::Get().Load("../outside"), nullptr);
}

TEST_F(OffscreenTest, TextAndOutlineDrawInTheirColours) {
  RectTransform& r = RectTransform::CreateObject("Label", &root_->gameObject());
  r.SetSizeDelta({800, 200});
  auto* text = r.gameObject().AddComponent<engine::Text>();
  text->SetText("HHHH");
  text->SetFontSize(120);
  text->SetColor({1, 1, 1, 1});
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  auto* outline = r.gameObject().AddComponent<engine::Outline>();
  outline->SetEffectColor({1, 0, 0, 1});
  outline->SetEffectDistance({6, -6});
  Paint();
  int white = 0, red = 0;
  for (int y = 380; y < 580; ++y)
    for (int x = 0; x < 540; ++x) {
      uint32_t p = target_.PixelAt(x, y);
      white += p == Rgb(255, 255, 255);
      red += p == Rgb(255, 0, 0);
    }
  EXPECT_GT(white, 500);
  EXPECT_GT(red, 100);
  // Nothing outside the text's block.
  EXPECT_EQ(At(0, 300), Rgb(0, 0, 0));
}

// What did not change is not baked again; a recoloured or resized image is baked anew and its old
// bake dropped once it has gone unused for a while.
TEST_F(OffscreenTest, UnchangedImagesAreBakedOnceAndStaleBakesDropped) {
  Image& panel = Box("Panel", {0, 0}, {300, 200}, {1, 1, 1, 1});
  panel.SetSprite(std::string_view("EngineTests/frame"));
  panel.SetType(Image::Type::Sliced);
  Paint();
  const int64_t bakes = target_.Baked().BakesMade();
  const size_t kept = target_.Baked().Count();
  EXPECT_GE(kept, 9u) << "one bake per slice";
  for (int i = 0; i < 5; ++i) Paint();
  EXPECT_EQ(target_.Baked().BakesMade(), bakes);
  panel.SetColor({0.5f, 1, 1, 1});
  Paint();
  EXPECT_EQ(target_.Baked().BakesMade(), bakes + static_cast<int64_t>(kept)) << "the tint is part of the bake";
  for (int i = 0; i < 70; ++i) Paint();
  EXPECT_EQ(target_.Baked().Count(), kept) << "the white bakes went unused and were dropped";
  panel.SetColor({1, 1, 1, 0});
  Paint();
  EXPECT_EQ(At(0, 0), Rgb(0, 0, 0)) << "a fully transparent image draws nothing";
}

// Largest difference of any channel between two frames of the same size.
int WorstChannel(engine::OffscreenRenderer& a, engine::OffscreenRenderer& b) {
  const std::vector<uint32_t> pa = a.ReadPixels(0, 0, a.Width(), a.Height());
  const std::vector<uint32_t> pb = b.ReadPixels(0, 0, b.Width(), b.Height());
  int worst = pa.size() == pb.size() ? 0 : 255;
  for (size_t i = 0; i < pa.size() && i < pb.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      worst = std::max(worst, std::abs(static_cast<int>((pa[i] >> shift) & 0xff) - static_cast<int>((pb[i] >> shift) & 0xff)));
  return worst;
}

// A dialog opening: its images grow and fade in over many frames. Each frame looks as a frame baked
// from scratch would, without a bake per frame; once it holds still it is baked and copied again.
TEST_F(OffscreenTest, GrowingAndFadingImagesMakeNoBakePerFrame) {
  constexpr int kSize = 48;
  std::vector<uint32_t> px(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      px[y * kSize + x] = static_cast<uint32_t>((x * 5) | (y * 5) << 8 | ((x + y) * 2) << 16 | (40 + x * 4) << 24);
  auto sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(kSize, kSize, std::move(px)), "ramp");
  Box("Backdrop", {0, 0}, {1080, 1920}, {0.2f, 0.4f, 0.6f, 1});
  Image& ramp = Box("Ramp", {-200, 300}, {100, 100}, Color::White());
  ramp.SetSprite(sprite);
  Image& panel = Box("Panel", {0, -300}, {100, 80}, {1, 0.8f, 0.6f, 1});
  panel.SetSprite(std::string_view("EngineTests/frame"));
  panel.SetType(Image::Type::Sliced);
  const auto pose = [&](float t) {
    ramp.GetRectTransform()->SetSizeDelta({100 + 600 * t, 100 + 500 * t});
    ramp.SetAlpha(0.1f + 0.9f * t);
    panel.GetRectTransform()->SetSizeDelta({100 + 700 * t, 80 + 400 * t});
    panel.SetAlpha(0.3f + 0.7f * t);
  };
  pose(0);
  Paint();
  const int64_t bakes = target_.Baked().BakesMade();
  constexpr int kFrames = 24;
  for (int frame = 1; frame <= kFrames; ++frame) {
    pose(static_cast<float>(frame) / kFrames);
    Paint();
    engine::OffscreenRenderer fresh(540, 960);
    engine::UiPainter::PaintFrame(Eng().GetScene(), fresh);
    ASSERT_LE(WorstChannel(target_, fresh), 2) << "frame " << frame;
  }
  // One bake per image at its own size; the frames in between are drawn live.
  EXPECT_LE(target_.Baked().BakesMade() - bakes, bakes);
  EXPECT_GE(target_.Baked().LiveDraws(), kFrames - 1);
  Paint();
  Paint();
  const int64_t still = target_.Baked().BakesMade();
  for (int i = 0; i < 5; ++i) Paint();
  EXPECT_EQ(target_.Baked().BakesMade(), still) << "held still, it is baked once and copied";
  engine::OffscreenRenderer fresh(540, 960);
  engine::UiPainter::PaintFrame(Eng().GetScene(), fresh);
  EXPECT_EQ(WorstChannel(target_, fresh), 0);
}

// A dialog over a still screen: rows of one look fade in and grow together, and an opaque icon grows
// through its own texel size. No frame of the clip bakes what the next frame will not draw: not the
// first frame's faint rows, not each row's twins, not the icon after it passed a size already baked.
// Held still afterwards, translucent rows of one look at different widths are baked, not drawn live
// forever.
TEST_F(OffscreenTest, RowsFadingInTogetherMakeNoBakePerFrame) {
  constexpr int kSize = 48;
  std::vector<uint32_t> px(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      px[y * kSize + x] = static_cast<uint32_t>((x * 5) | (y * 5) << 8 | ((x + y) * 2) << 16 | 0xffu << 24);
  auto sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(kSize, kSize, std::move(px)), "ramp");
  Box("Backdrop", {0, 0}, {1080, 1920}, {0.2f, 0.4f, 0.6f, 1});
  std::vector<Image*> rows;
  for (int i = 0; i < 3; ++i) {
    rows.push_back(&Box("Row", {0, 300.f - 250.f * i}, {100, 80}, {1, 0.8f, 0.6f, 1}));
    rows.back()->SetSprite(std::string_view("EngineTests/frame"));
    rows.back()->SetType(Image::Type::Sliced);
  }
  Image& icon = Box("Icon", {0, -600}, {80, 80}, Color::White());
  icon.SetSprite(sprite);
  const auto pose = [&](float t) {
    for (Image* row : rows) {
      row->GetRectTransform()->SetSizeDelta({100 + 600 * t, 80 + 100 * t});
      row->SetAlpha(0.1f + 0.9f * t);
    }
    icon.GetRectTransform()->SetSizeDelta({80 + 32 * t, 80 + 32 * t});  // 40 to 56 pixels, through 48
  };
  Paint();
  const int64_t before = target_.Baked().BakesMade();
  constexpr int kFrames = 16;
  int64_t movingFrom = 0;  // bakes made once everything moves
  for (int frame = 0; frame <= kFrames; ++frame) {
    pose(static_cast<float>(frame) / kFrames);
    Paint();
    if (frame == 2) movingFrom = target_.Baked().BakesMade();
    engine::OffscreenRenderer fresh(540, 960);
    engine::UiPainter::PaintFrame(Eng().GetScene(), fresh);
    ASSERT_LE(WorstChannel(target_, fresh), 2) << "frame " << frame;
  }
  EXPECT_EQ(target_.Baked().BakesMade(), movingFrom) << "no bake per frame";
  // About one bake for each texture patch drawn, as a single frame drawn from scratch makes; the rows
  // are not baked at their first frame's size as well. The opaque icon's first size is (nothing marked
  // it as moving yet).
  engine::OffscreenRenderer fresh(540, 960);
  engine::UiPainter::PaintFrame(Eng().GetScene(), fresh);
  EXPECT_LE(target_.Baked().BakesMade() - before, fresh.Baked().BakesMade() + 2);

  for (int i = 0; i < 3; ++i) {
    rows[static_cast<size_t>(i)]->GetRectTransform()->SetSizeDelta({500.f + 60.f * i, 180});
    rows[static_cast<size_t>(i)]->SetAlpha(0.6f);
  }
  for (int i = 0; i < 3; ++i) Paint();
  const int64_t bakes = target_.Baked().BakesMade(), live = target_.Baked().LiveDraws();
  for (int i = 0; i < 5; ++i) Paint();
  EXPECT_EQ(target_.Baked().BakesMade(), bakes);
  EXPECT_EQ(target_.Baked().LiveDraws(), live) << "rows held still are copied from their bakes";
}

// An opaque image over the whole frame (a title over the map) hides what was drawn before it: that is
// neither drawn nor kept baked, and the frame is the one drawn in full. A translucent one hides nothing.
TEST_F(OffscreenTest, AnOpaqueImageOverTheWholeFrameHidesWhatCameBefore) {
  constexpr int kSize = 32;
  std::vector<uint32_t> px(kSize * kSize);
  for (int i = 0; i < kSize * kSize; ++i) px[static_cast<size_t>(i)] = 0xff000000u | static_cast<uint32_t>(i * 97);
  auto sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(kSize, kSize, std::move(px)), "hidden");
  Image& hidden = Box("Hidden", {0, 0}, {400, 400}, Color::White());
  hidden.SetSprite(sprite);
  Image& cover = Box("Cover", {0, 0}, {1080, 1920}, {0.2f, 0.4f, 0.6f, 1});
  cover.SetSprite(std::string_view("EngineTests/frame"));
  Box("Top", {0, 300}, {100, 100}, {1, 0, 0, 1});
  const auto differenceFromFullDrawing = [&] {
    engine::OffscreenRenderer fresh(540, 960);  // nothing baked yet: everything is drawn
    engine::UiPainter::PaintFrame(Eng().GetScene(), fresh);
    return WorstChannel(target_, fresh);
  };
  Paint();
  const size_t withHidden = target_.Baked().Count();
  for (int i = 0; i < 70; ++i) Paint();
  EXPECT_EQ(target_.Baked().Count(), withHidden - 1) << "the hidden image's bake went unused";
  EXPECT_EQ(differenceFromFullDrawing(), 0);

  cover.SetAlpha(0.5f);
  Paint();
  Paint();
  EXPECT_LE(differenceFromFullDrawing(), 2) << "a fading image is drawn live, as close as that comes";
  EXPECT_NE(At(0, 0), At(0, -700)) << "the hidden image shows through";
}

TEST_F(OffscreenTest, WritesAPngThatReadsBack) {
  Box("Blue", {0, 0}, {1080, 1920}, {0, 0, 1, 1});
  Paint();
  testing_support::TempDir dir;
  auto file = dir.Path() / "frame.png";
  ASSERT_TRUE(target_.WritePng(file));
  auto loaded = engine::Texture::Load(file);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width(), 540);
  EXPECT_EQ(loaded->Height(), 960);
  EXPECT_EQ(loaded->PixelAt(10, 10), Rgb(0, 0, 255));

  // The same file as bytes in memory (a download) decodes alike; bytes that are no image do not.
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto decoded = engine::Texture::Decode(bytes, "download");
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->PixelAt(539, 959), Rgb(0, 0, 255));
  std::vector<uint8_t> junk(64, 0x5a);
  EXPECT_EQ(engine::Texture::Decode(junk), nullptr);
  EXPECT_TRUE(log_.Contains("cannot decode image"));
}

}  // namespace
