// The portrait canvas in windows of any shape: the fitted rectangle, drawing inside it with bars around,
// and clicks that land on what was drawn under them, also after the window is resized.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "engine/render/letterbox.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/window.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_fixture.h"

namespace engine {
void PrintTo(const Letterbox& b, std::ostream* out) {
  *out << b.width << "x" << b.height << " at " << b.x << "," << b.y << " scale " << b.scale;
}
}  // namespace engine

namespace {

using engine::Color;
using engine::Letterbox;
using engine::Vector2;

TEST(LetterboxTest, FitsTheLargestCentredPortraitRectangle) {
  struct Case {
    int w, h;
    Letterbox box;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960, 0.5f}},
      {516, 918, {0, 0, 516, 917, 516.f / 1080}},  // a pixel too tall for the shape: one bar row below
      {900, 600, {281, 0, 338, 600, 600.f / 1920}},
      {1000, 1000, {218, 0, 563, 1000, 1000.f / 1920}},
      {1920, 1080, {656, 0, 608, 1080, 1080.f / 1920}},
      {1080, 3000, {0, 540, 1080, 1920, 1.f}},  // taller than the phone: bars above and below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const Letterbox box = Letterbox::Fit(c.w, c.h, 1080, 1920);
    EXPECT_EQ(box.x, c.box.x);
    EXPECT_EQ(box.y, c.box.y);
    EXPECT_EQ(box.width, c.box.width);
    EXPECT_EQ(box.height, c.box.height);
    EXPECT_FLOAT_EQ(box.scale, c.box.scale);
    // Not stretched: the shape is the design's to within the rounding of one pixel.
    EXPECT_NEAR(static_cast<float>(box.width) / box.height, 1080.f / 1920, 1.f / box.height);
  }
  const Letterbox empty = Letterbox::Fit(0, 0, 1080, 1920);
  EXPECT_GE(empty.width, 1);
  EXPECT_GE(empty.height, 1);
}

TEST(LetterboxTest, MapsOutputPixelsToScreenPoints) {
  const Letterbox box = Letterbox::Fit(900, 600, 1080, 1920);  // x 281..619, the whole height
  EXPECT_EQ(box.ToScreen({281, 600}), Vector2(0, 0));           // bottom-left corner, y up
  EXPECT_EQ(box.ToScreen({450, 100}), Vector2(169, 500));
  EXPECT_TRUE(box.Contains({281, 0}));
  EXPECT_TRUE(box.Contains({618.5f, 599}));
  EXPECT_FALSE(box.Contains({280.5f, 300}));  // left bar
  EXPECT_FALSE(box.Contains({619, 300}));     // right bar
  EXPECT_LT(box.ToScreen({100, 300}).x, 0);   // a release on the bar stays off the canvas
}

// The window renderer over a memory surface, so no display is needed.
class LetterboxDrawingTest : public testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 90, 60, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface_, nullptr);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr);
    drawing_ = std::make_unique<engine::SdlRenderer>(sdl_);
  }
  void TearDown() override {
    drawing_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  uint32_t Output(int x, int y) const {
    return static_cast<const uint32_t*>(surface_->pixels)[y * surface_->pitch / 4 + x];
  }
  void FillRect(float x0, float y0, float x1, float y1, Color color) {
    const engine::Vertex quad[4] = {{{x0, y0}, color, {}}, {{x1, y0}, color, {}}, {{x1, y1}, color, {}},
                                    {{x0, y1}, color, {}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    drawing_->DrawTriangles(nullptr, quad, indices);
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<engine::SdlRenderer> drawing_;
};

TEST_F(LetterboxDrawingTest, DrawsInsideTheBoxWithBarsAround) {
  constexpr uint32_t kBars = 0xFF3B1D14, kRed = 0xFF0000FF, kGreen = 0xFF00FF00, kBlue = 0xFFFF0000;
  const Letterbox box = Letterbox::Fit(90, 60, 1080, 1920);  // x 28..62
  ASSERT_EQ(box.x, 28);
  drawing_->SetLetterbox(box, Color::FromRgba8(0x14, 0x1d, 0x3b));
  EXPECT_EQ(drawing_->Width(), box.width);
  EXPECT_EQ(drawing_->Height(), 60);

  drawing_->BeginFrame(Color::FromRgba8(255, 0, 0));
  FillRect(0, 0, 10, 10, Color::FromRgba8(0, 255, 0));
  drawing_->SetClip(engine::Rect{0, 50, 4, 10});
  FillRect(0, 0, static_cast<float>(box.width), 60, Color::FromRgba8(0, 0, 255));
  const std::vector<uint32_t> read = drawing_->ReadPixels(0, 0, box.width, 60);
  drawing_->EndFrame();

  EXPECT_EQ(Output(5, 5), kBars);
  EXPECT_EQ(Output(27, 30), kBars);
  EXPECT_EQ(Output(62, 30), kBars);
  EXPECT_EQ(Output(28, 0), kGreen);   // the target's origin is the box's corner
  EXPECT_EQ(Output(40, 30), kRed);    // the clear fills the box only
  EXPECT_EQ(Output(29, 55), kBlue);   // clips are the target's pixels too
  EXPECT_EQ(Output(33, 55), kRed);
  ASSERT_EQ(read.size(), static_cast<size_t>(box.width) * 60);
  EXPECT_EQ(read[0], kGreen);
  EXPECT_EQ(read[30 * box.width + 12], kRed);
  EXPECT_EQ(read[55 * box.width + 1], kBlue);
}

// A real window on SDL's display-less driver, fed through the same event pump as the game.
class LetterboxWindowTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::WindowOptions options;
    options.width = 516;
    options.height = 918;
    window_ = engine::Window::Open(options);
    if (!window_) GTEST_SKIP() << "no SDL video driver";
    backdrop_ = &Clickable("Backdrop", {0, 0}, {0, 0}, &backdropClicks_);
    backdrop_->SetAnchorMin({0, 0});
    backdrop_->SetAnchorMax({1, 1});
    play_ = &Clickable("Play", {0, -620}, {420, 170}, &playClicks_);
    Frames(1);
  }
  void TearDown() override { window_.reset(); }

  engine::RectTransform& Clickable(const char* name, Vector2 position, Vector2 size, int* clicks) {
    engine::Image& image = ImageNode(name, nullptr, position, size);
    image.gameObject().AddComponent<engine::Button>()->AddClickListener([clicks] { ++*clicks; });
    return *image.GetRectTransform();
  }
  void Resize(int w, int h) {
    SDL_SetWindowSize(SDL_RenderGetWindow(static_cast<SDL_Renderer*>(window_->NativeRenderer())), w, h);
    window_->PumpEvents(Eng());
    Frames(1);
  }
  // Where the middle of `rect` is in the window, y down.
  Vector2 WindowPointOf(const engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    const Vector2 s = canvas_->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    const Letterbox& box = window_->CanvasBox();
    return {box.x + s.x, box.y + box.height - s.y};
  }
  void Click(Vector2 at) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(std::lround(at.x));
      e.button.y = static_cast<int>(std::lround(at.y));
      SDL_PushEvent(&e);
    }
    window_->PumpEvents(Eng());
    Frames(2);
  }

  std::unique_ptr<engine::Window> window_;
  engine::RectTransform* backdrop_ = nullptr;
  engine::RectTransform* play_ = nullptr;
  int backdropClicks_ = 0, playClicks_ = 0;
};

TEST_F(LetterboxWindowTest, ClickAtAButtonsCentreHitsItInEveryShape) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{516, 918}, Size{900, 600}, Size{1000, 1000}, Size{540, 960}}) {
    SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
    if (size.w != 516) Resize(size.w, size.h);
    const Letterbox& box = window_->CanvasBox();
    EXPECT_EQ(box, Letterbox::Fit(size.w, size.h, 1080, 1920));
    EXPECT_EQ(engine::Screen::Get().Width(), box.width);
    EXPECT_EQ(engine::Screen::Get().Height(), box.height);
    // The canvas keeps the design's shape, so everything laid out for it is on screen.
    const Vector2 canvas = canvas_->CanvasSize();
    EXPECT_NEAR(canvas.x / canvas.y, 1080.f / 1920, 0.003f);

    const int before = playClicks_;
    Click(WindowPointOf(*play_));
    EXPECT_EQ(playClicks_, before + 1);
  }
}

TEST_F(LetterboxWindowTest, ClicksOnTheBarsHitNothing) {
  Resize(900, 600);
  Click({100, 300});  // left bar
  Click({850, 580});  // right bar
  EXPECT_EQ(backdropClicks_, 0);
  Click({450, 300});
  EXPECT_EQ(backdropClicks_, 1);
}

}  // namespace
