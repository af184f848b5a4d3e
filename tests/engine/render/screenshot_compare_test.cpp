// The offscreen pictures of the demo screen, the UI fixture and a busy screen, compared with reference
// PNGs taken from the renderer before its fast paths: faster drawing must not change what is drawn.
// QUILL_WRITE_REFERENCES=1 writes the references instead (only when the drawing is meant to change).
#include <gtest/gtest.h>


#include <cstdlib>
#include <filesystem>

#include "engine/assets/resources.h"
#include "engine/assets/texture.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_painter.h"
#include "support/engine_fixture.h"

namespace {

// Each test builds a UI scene at a fixed size. Check then runs three frames, paints the scene into
// an offscreen target and either saves the picture as a PNG or measures it against the stored one.
// Compare reduces the two pictures to a mean channel difference and a share of far pixels, and
// each has its own limit. Screen must come first in a test, because it creates the target that
// Check paints into. The references sit in the source tree, so a writing run replaces them in
// place.
const std::filesystem::path kReferences = std::filesystem::path(QUILL_SOURCE_DIR) / "tests/engine/render/reference";

// The mean catches a slight shift spread over the whole picture; the share catches a small area
// that is plainly different, which the mean would dilute.
struct Difference {
  double meanPerChannel = 0;   // 0..255
  double farPixelShare = 0;    // pixels with a channel more than kFar away
  static constexpr int kFar = 24;
};

// Walks the reference's size, so both pictures need equal, nonzero dimensions; Check asserts the
// equality first. Channel differences of 30, 10 and 0 add 40 to the sum and count as one far
// pixel.
Difference Compare(const engine::Texture& reference, const engine::OffscreenRenderer& target) {
  Difference d;
  int64_t sum = 0, far = 0;
  for (int y = 0; y < reference.Height(); ++y)
    for (int x = 0; x < reference.Width(); ++x) {
      const uint32_t a = reference.PixelAt(x, y), b = target.PixelAt(x, y);
      int worst = 0;
      for (int c = 0; c < 24; c += 8) {  // colour channels; the frame is opaque
        const int delta = std::abs(static_cast<int>((a >> c) & 0xff) - static_cast<int>((b >> c) & 0xff));
        sum += delta;
        worst = std::max(worst, delta);
      }
      // Strictly greater: a worst difference of 24 is still near, 25 is far.
      if (worst > Difference::kFar) ++far;
    }
  const double pixels = static_cast<double>(reference.Width()) * reference.Height();
  d.meanPerChannel = static_cast<double>(sum) / (pixels * 3);
  d.farPixelShare = static_cast<double>(far) / pixels;
  return d;
}

class ScreenshotCompareTest : public testing_support::EngineTest {
 protected:
  void Screen(int width, int height) {
    engine::Screen::Get().SetSize(width, height);
    target_ = std::make_unique<engine::OffscreenRenderer>(width, height);
  }
  engine::RectTransform& Canvas() {
    auto& root = engine::RectTransform::CreateObject("Canvas");
    root.gameObject().AddComponent<engine::Canvas>();
    return root;
  }
  void Check(const std::string& name) {
    Frames(3);
    engine::UiPainter::PaintFrame(Eng().GetScene(), *target_);
    const std::filesystem::path file = kReferences / (name + ".png");
    // Only the variable's presence counts, so a value of 0 also writes, and nothing is compared in
    // such a run.
    if (std::getenv("QUILL_WRITE_REFERENCES")) {
      std::filesystem::create_directories(kReferences);
      ASSERT_TRUE(target_->WritePng(file));
      return;
    }
    std::shared_ptr<engine::Texture> reference = engine::Texture::Load(file);
    ASSERT_TRUE(reference) << file;
    ASSERT_EQ(reference->Width(), target_->Width());
    ASSERT_EQ(reference->Height(), target_->Height());
    const Difference d = Compare(*reference, *target_);
    EXPECT_LT(d.meanPerChannel, 1.0) << name;
    // A 540 by 960 picture has 518400 pixels, so 2592 far ones already fail.
    EXPECT_LT(d.farPixelShare, 0.005) << name;
    // The limits use EXPECT, so a miss still reaches this line and leaves the current picture for
    // viewing.
    if (HasFailure()) target_->WritePng(std::filesystem::temp_directory_path() / (name + "-now.png"));
  }
  std::unique_ptr<engine::OffscreenRenderer> target_;
};

TEST_F(ScreenshotCompareTest, DemoScreen) {
  Screen(1080, 1920);
  ASSERT_TRUE(Eng().GetResources().Instantiate("Demo/Engine_Demo"));
  Check("demo");
}

TEST_F(ScreenshotCompareTest, UiFixture) {
  Screen(540, 960);
  engine::RectTransform& root = Canvas();
  ASSERT_TRUE(Eng().GetResources().Instantiate("EngineTests/Ui_Fixture", &root.gameObject()));
  Check("ui_fixture");
}

// Stretched, sliced, tinted, faded, outlined and shadowed: every kind of quad the fast path takes.
TEST_F(ScreenshotCompareTest, BusyScreen) {
  Screen(540, 960);
  engine::RectTransform& root = Canvas();
  const char* sprites[] = {"Demo/Sprites/star", "Demo/Sprites/panel", "Demo/Sprites/button", ""};
  for (int i = 0; i < 120; ++i) {
    auto& r = engine::RectTransform::CreateObject("Image" + std::to_string(i), &root.gameObject());
    // Twelve columns and ten rows, with integer division picking the row: image 13 is in column 1,
    // row 1, at (-395, -750).
    r.SetAnchoredPosition({-480.f + (i % 12) * 85.f, -900.f + (i / 12) * 150.f});
    r.SetSizeDelta({70.f + (i % 3) * 20.f, 60.f + (i % 4) * 25.f});
    auto* image = r.gameObject().AddComponent<engine::Image>();
    image->SetSprite(std::string_view(sprites[i % 4]));
    if (i % 4 == 1) image->SetType(engine::Image::Type::Sliced);
    // Sprites cycle by 4 and tints by 3 and 5, so a combination of them repeats only after 60
    // images.
    image->SetColor(engine::Color{1.f - (i % 3) * 0.3f, 1, 1.f - (i % 5) * 0.15f, i % 5 == 0 ? 0.6f : 1.f});
  }
  for (int i = 0; i < 40; ++i) {
    auto& r = engine::RectTransform::CreateObject("Text" + std::to_string(i), &root.gameObject());
    r.SetAnchoredPosition({-400.f + (i % 4) * 260.f, -880.f + (i / 4) * 170.f});
    r.SetSizeDelta({240, 60});
    auto* text = r.gameObject().AddComponent<engine::Text>();
    text->SetText("Level " + std::to_string(i + 1));
    text->SetFontSize(30 + (i % 3) * 6);
    text->SetColor(engine::Color{1, 0.9f - (i % 4) * 0.2f, 0.3f, 1});
    // Effect and font size share one cycle: outlined text has size 30, shadowed 36 and plain 42.
    if (i % 3 == 0) r.gameObject().AddComponent<engine::Outline>();
    if (i % 3 == 1) r.gameObject().AddComponent<engine::Shadow>();
  }
  Check("busy");
}

}  // namespace
