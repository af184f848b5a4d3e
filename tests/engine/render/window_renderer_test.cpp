// The window's retained drawing: a frame repaints only the boxes it changes, and the output must equal a
// whole redraw of that frame after every step of a script of changes (moves, fades, inserted and removed
// draws, clips, new texture pixels, read-backs, still frames). Scaled copies keep SDL's own pixels.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/render/frame_record.h"
#include "engine/render/letterbox.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/window_renderer.h"

namespace {

using engine::Color;
using engine::FrameRecord;
using engine::PixelBox;
using engine::Rect;
using engine::Renderer;
using engine::SdlRenderer;
using engine::Texture;
using engine::Vertex;

// A pattern with soft alpha, so that any change in which texel lands where shows in the pixels.
std::shared_ptr<Texture> Pattern(int w, int h, uint32_t seed) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < pixels.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    pixels[i] = (seed >> 8) | (i % 3 == 0 ? 0x40000000u : 0xff000000u);
  }
  return std::make_shared<Texture>(w, h, std::move(pixels));
}

void Quad(Renderer& r, const Texture* t, float x0, float y0, float x1, float y1, Color c = Color::White()) {
  const Vertex v[4] = {{{x0, y1}, c, {0, 1}}, {{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  r.DrawTriangles(t, v, indices);
}

void Triangle(Renderer& r, const Texture* t, float dx) {
  const Vertex v[3] = {{{10 + dx, 80}, Color::White(), {0, 1}},
                       {{30 + dx, 40}, Color::FromRgba8(255, 200, 100, 200), {0.5f, 0}},
                       {{55 + dx, 90}, Color::White(), {1, 1}}};
  const int indices[3] = {0, 1, 2};
  r.DrawTriangles(t, v, indices);
}

// A software renderer over a surface in the window's usual format.
struct Output {
  explicit Output(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    drawing = std::make_unique<SdlRenderer>(sdl);
    drawing->SetKeepScaledCopies(true);
  }
  ~Output() {
    drawing.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  std::vector<uint32_t> Pixels() const {
    SDL_RenderFlush(sdl);
    const auto* p = static_cast<const uint32_t*>(surface->pixels);
    return {p, p + static_cast<size_t>(surface->w) * surface->h};
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> drawing;
};

class WindowRendererTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(retainedOut_.sdl, nullptr);
    ASSERT_NE(wholeOut_.sdl, nullptr);
    const engine::Letterbox box = engine::Letterbox::Fit(130, 150, 1080, 1920);  // bars left and right
    for (Output* o : {&retainedOut_, &wholeOut_}) o->drawing->SetLetterbox(box, Color::FromRgba8(0x14, 0x1d, 0x3b));
    retained_ = std::make_unique<engine::WindowRenderer>(*retainedOut_.drawing, true);
  }

  // Draws one frame both ways and compares the whole outputs.
  void Frame(const std::function<void(Renderer&)>& draw) {
    for (Renderer* r : {static_cast<Renderer*>(retained_.get()), static_cast<Renderer*>(wholeOut_.drawing.get())}) {
      r->BeginFrame(Color::FromRgba8(30, 60, 90));
      draw(*r);
      r->EndFrame();
    }
    ASSERT_EQ(retainedOut_.Pixels(), wholeOut_.Pixels());
  }
  int64_t ChangedArea() const {
    int64_t area = 0;
    for (const PixelBox& b : retained_->Changed().value_or(std::vector<PixelBox>{{0, 0, 1 << 20, 1}})) area += b.Area();
    return area;
  }

  Output retainedOut_{130, 150}, wholeOut_{130, 150};
  std::unique_ptr<engine::WindowRenderer> retained_;
};

TEST_F(WindowRendererTest, RepaintsOnlyWhatChangesAndMatchesAWholeRedraw) {
  std::shared_ptr<Texture> back = Pattern(61, 97, 1), sprite = Pattern(23, 17, 2), tri = Pattern(16, 16, 3);
  struct State {
    float spriteX = 20;
    float alpha = 1;
    bool extra = false;
    bool label = true;
    std::optional<Rect> clip = Rect{0, 0, 84, 150};
  } s;
  auto draw = [&](Renderer& r) {
    Quad(r, back.get(), -3.5f, 2, 87.25f, 149);  // scaled, under everything, past the canvas's left edge
    Triangle(r, tri.get(), s.spriteX / 4);
    Quad(r, sprite.get(), s.spriteX, 30, s.spriteX + 31, 53, Color{1, 1, 1, s.alpha});
    if (s.extra) Quad(r, nullptr, 5, 100, 25, 120, Color::FromRgba8(200, 40, 40, 160));
    r.SetClip(s.clip);
    Quad(r, sprite.get(), 40, 90, 101, 131);  // scaled and cut by its clip
    r.SetClip(std::nullopt);
    if (s.label) Quad(r, sprite.get(), 60, 5, 83, 22);  // drawn at its own size
  };
  const int64_t canvas = 84 * 150;
  struct Step {
    const char* what;
    std::function<void()> change;
    bool partial;  // repaints less than a third of the canvas
  };
  const Step steps[] = {
      {"first frame", [] {}, false},
      {"nothing changes", [] {}, true},
      {"a sprite moves", [&] { s.spriteX = 26.5f; }, true},
      {"a sprite fades", [&] { s.alpha = 0.4f; }, true},
      {"a draw is inserted", [&] { s.extra = true; }, true},
      {"the last draw goes", [&] { s.label = false; }, true},
      {"a clip narrows", [&] { s.clip = Rect{45, 95, 30, 20}; }, true},
      {"a texture gets new pixels", [&] { sprite->SetPixels(Pattern(23, 17, 9)->Pixels()); }, false},
      {"the inserted draw goes", [&] { s.extra = false; }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    Frame(draw);
    if (step.partial) {
      EXPECT_LT(ChangedArea(), canvas / 3);
    }
  }
  Frame(draw);
  ASSERT_TRUE(retained_->Changed().has_value());
  EXPECT_TRUE(retained_->Changed()->empty());  // a still frame: nothing to draw or present
}

TEST_F(WindowRendererTest, AReadBackSeesTheFrameSoFarAndTheNextFrameStillMatches) {
  std::shared_ptr<Texture> back = Pattern(40, 40, 4), sprite = Pattern(9, 9, 5);
  float x = 10;
  std::vector<uint32_t> readRetained, readWhole;
  auto draw = [&](Renderer& r) {
    Quad(r, back.get(), 0, 0, 84, 150);
    (&r == retained_.get() ? readRetained : readWhole) = r.ReadPixels(0, 0, 84, 150);
    Quad(r, sprite.get(), x, 20, x + 20, 40);
  };
  Frame(draw);
  Frame(draw);
  EXPECT_EQ(retained_->Changed(), std::nullopt);  // drawn whole for the read-back
  ASSERT_EQ(readRetained.size(), 84u * 150u);
  EXPECT_EQ(readRetained, readWhole);
  x = 30;
  Frame([&](Renderer& r) {
    Quad(r, back.get(), 0, 0, 84, 150);
    Quad(r, sprite.get(), x, 20, x + 20, 40);
  });
}

// A texture may go before the frame ends (a text run dropped from its cache while the frame is painted):
// what was drawn with it still shows.
TEST_F(WindowRendererTest, ATextureFreedBeforeTheFrameEndsStillDraws) {
  std::shared_ptr<Texture> back = Pattern(30, 50, 8);
  for (float x : {10.f, 14.f}) {
    Frame([&](Renderer& r) {
      Quad(r, back.get(), 0, 0, 84, 150);
      std::shared_ptr<Texture> run = Pattern(12, 6, 11);
      Quad(r, run.get(), x, 60, x + 30, 75);
    });
  }
}

// Scaled copies are the pixels SDL's software renderer makes for the same draw.
TEST(ScaledCopiesTest, DrawTheSamePixelsAsSdlScaling) {
  Output copies(120, 90), sdl(120, 90);
  sdl.drawing->SetKeepScaledCopies(false);
  std::shared_ptr<Texture> t = Pattern(37, 29, 7);
  for (Output* o : {&copies, &sdl}) {
    o->drawing->BeginFrame(Color::FromRgba8(10, 20, 30));
    Quad(*o->drawing, t.get(), 3, 4, 100.4f, 61);                                  // enlarged
    Quad(*o->drawing, t.get(), 50, 40, 66, 52, Color::FromRgba8(255, 128, 64, 180));  // reduced, tinted
    Quad(*o->drawing, t.get(), 100, 70, 137, 99);                                // at its size
    o->drawing->EndFrame();
  }
  EXPECT_EQ(copies.Pixels(), sdl.Pixels());
}

TEST(FrameRecordTest, ChangedBoxesCoverTheChangesAlone) {
  std::shared_ptr<Texture> t = Pattern(8, 8, 6);
  auto record = [&](int width, Color clear, const std::vector<Rect>& quads) {
    FrameRecord r;
    r.Clear(clear, width, 200);
    for (const Rect& q : quads) {
      const Vertex v[4] = {{{q.xMin(), q.yMax()}, Color::White(), {0, 1}},
                           {{q.xMin(), q.yMin()}, Color::White(), {0, 0}},
                           {{q.xMax(), q.yMin()}, Color::White(), {1, 0}},
                           {{q.xMax(), q.yMax()}, Color::White(), {1, 1}}};
      const int indices[6] = {0, 1, 2, 0, 2, 3};
      r.Add(t.get(), v, indices);
    }
    return r;
  };
  const Color navy = Color::FromRgba8(20, 30, 60);
  const std::vector<Rect> base = {{0, 0, 200, 200}, {10, 10, 20, 20}, {150, 150, 20, 20}};
  const FrameRecord before = record(200, navy, base);

  EXPECT_EQ(before.ChangedBoxes(record(200, navy, base)), std::vector<PixelBox>{});
  EXPECT_EQ(before.ChangedBoxes(record(201, navy, base)), std::nullopt);
  EXPECT_EQ(before.ChangedBoxes(record(200, Color::White(), base)), std::nullopt);

  // A move repaints where the draw was and where it is, not the still draw far away.
  std::vector<Rect> moved = base;
  moved[1].x = 14;
  EXPECT_EQ(before.ChangedBoxes(record(200, navy, moved)), (std::vector<PixelBox>{{9, 9, 35, 31}}));

  // A draw put in before others leaves them matched.
  std::vector<Rect> inserted = base;
  inserted.insert(inserted.begin() + 1, Rect{100, 20, 5, 5});
  EXPECT_EQ(before.ChangedBoxes(record(200, navy, inserted)), (std::vector<PixelBox>{{99, 19, 106, 26}}));

  // Changes all over merge into a few boxes that still cover each of them.
  std::vector<Rect> scattered = base, after = base;
  for (int i = 0; i < 30; ++i) {
    scattered.push_back(Rect{static_cast<float>(i * 37 % 190), static_cast<float>(i * 61 % 190), 4, 4});
    after.push_back(Rect{scattered.back().x + 1, scattered.back().y, 4, 4});
  }
  const std::optional<std::vector<PixelBox>> boxes =
      record(200, navy, scattered).ChangedBoxes(record(200, navy, after));
  ASSERT_TRUE(boxes.has_value());
  EXPECT_LE(boxes->size(), 8u);
  for (size_t i = base.size(); i < after.size(); ++i) {
    const PixelBox need = PixelBox::Covering(after[i]).Union(PixelBox::Covering(scattered[i]));
    bool covered = false;
    for (const PixelBox& b : *boxes) covered = covered || b.Intersect(need) == need;
    EXPECT_TRUE(covered) << "change " << i;
  }
}

}  // namespace
