// SVG rasters: shipped sprites, bundle sprites and video frames load from the build's rasters with
// the pixels their SVGs give; a raster is found by the SVG's content, and a missing or broken one falls
// back to the SVG.
#include "engine/assets/svg_rasters.h"

#include <cstdlib>

#include "engine/assets/bundle.h"
#include "engine/assets/sprite.h"
#include "engine/assets/streaming_assets.h"
#include "engine/assets/texture.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

namespace fs = std::filesystem;
using engine::SvgRasters;
using engine::Texture;

std::span<const uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Largest difference of one colour channel between two pictures of the same size.
int MaxChannelDifference(const Texture& a, const Texture& b) {
  int worst = 0;
  for (size_t i = 0; i < a.Pixels().size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      worst = std::max(worst, std::abs(static_cast<int>((a.Pixels()[i] >> shift) & 0xff) -
                                       static_cast<int>((b.Pixels()[i] >> shift) & 0xff)));
  return worst;
}

class SvgRastersTest : public testing_support::EngineTest {
 protected:
  fs::path Resource(const std::string& path) const { return fs::path(QUILL_RESOURCE_DIR) / path; }
  fs::path ShippedRaster(const fs::path& svg) const {
    return SvgRasters::Get().Root() / SvgRasters::RasterName(AsBytes(testing_support::ReadBytes(svg)));
  }
};

TEST_F(SvgRastersTest, ShippedSvgsLoadFromTheirRastersWithTheSamePixels) {
  for (const char* path : {"Sprites/Common/bar_bg.svg", "Maps/chapter_01/Background/game_01.svg",
                           "Videos/video/frame_00.svg", "Textures/words/A.svg"}) {
    SCOPED_TRACE(path);
    const fs::path svg = Resource(path);
    ASSERT_TRUE(fs::exists(svg));
    ASSERT_TRUE(fs::is_regular_file(ShippedRaster(svg))) << "the build rasterises every shipped SVG";
    auto fromSvg = Texture::Load(svg);
    auto fromRaster = SvgRasters::Get().Load(svg);
    ASSERT_TRUE(fromSvg && fromRaster);
    EXPECT_EQ(fromRaster->name, fromSvg->name);
    ASSERT_EQ(fromRaster->Width(), fromSvg->Width());
    ASSERT_EQ(fromRaster->Height(), fromSvg->Height());
    EXPECT_LE(MaxChannelDifference(*fromRaster, *fromSvg), 2);
  }
}

// The raster is the file named by the SVG's bytes: a sprite by path and a chapter bundle's sprite both
// take it (here another picture's raster put under that name, so its pixels show where it was used).
TEST_F(SvgRastersTest, SpritesAndBundleSpritesTakeTheRasterNamedByTheirContent) {
  const fs::path stand = ShippedRaster(Resource("Videos/video/frame_00.svg"));
  testing_support::TempDir rasters;
  SvgRasters::Get().SetRoot(rasters.Path());
  const std::string panel = testing_support::ReadBytes(Resource("Sprites/Common/bar_bg.svg"));
  const std::string deco = testing_support::ReadBytes(Resource("Maps/chapter_01/Sprites/deco_1.svg"));
  fs::copy_file(stand, rasters.Path() / SvgRasters::RasterName(AsBytes(panel)));
  fs::copy_file(stand, rasters.Path() / SvgRasters::RasterName(AsBytes(deco)));

  auto sprite = engine::Sprites::Get().Load("Sprites/Common/bar_bg");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture->Width(), 1386) << "the raster's pixels";
  EXPECT_GT(sprite->borderLeft, 0) << "the border file beside the SVG still applies";

  auto bundle = engine::Bundle::Open(engine::StreamingAssets::Get().PathOf("chapter_01.bundle").value());
  ASSERT_TRUE(bundle);
  auto fromBundle = bundle->LoadSprite("Sprites/deco_1");
  ASSERT_TRUE(fromBundle);
  EXPECT_EQ(fromBundle->texture->Width(), 1386);
  EXPECT_EQ(fromBundle->name, "Sprites/deco_1");
}

TEST_F(SvgRastersTest, AMissingOrBrokenRasterFallsBackToTheSvg) {
  const fs::path svg = Resource("Sprites/Common/bar_bg.svg");
  const std::string bytes = testing_support::ReadBytes(svg);
  auto expected = Texture::Load(svg);
  ASSERT_TRUE(expected);
  struct Case {
    const char* what;
    const char* rasterBytes;  // null: no raster file
  } cases[] = {{"no raster", nullptr}, {"not a raster", "<svg/>"}, {"a PNG", "\x89PNG\r\n\x1a\n"},
               {"a cut raster", "RASTER\x1a\x01\x01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir rasters;
    SvgRasters::Get().SetRoot(rasters.Path());
    if (c.rasterBytes) testing_support::WriteBytes(rasters.Path() / SvgRasters::RasterName(AsBytes(bytes)), c.rasterBytes);
    auto loaded = SvgRasters::Get().Load(svg);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Pixels(), expected->Pixels());
  }
  SvgRasters::Get().SetRoot({});
  EXPECT_EQ(SvgRasters::Get().Load(svg)->Pixels(), expected->Pixels()) << "rasters turned off";
}

}  // namespace
