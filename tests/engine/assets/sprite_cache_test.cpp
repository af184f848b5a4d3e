// The sprite library keeps what something still holds and lets go of the least recently asked-for art
// that nothing holds once it passes its budget; a sprite let go loads again with the same pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/engine.h"
#include "support/engine_fixture.h"

namespace {

using engine::Sprites;

// Each sprite is 1024 x 1024 texels, 4 MiB of pixels.
class SpriteCacheTest : public ::testing::Test {
 protected:
  SpriteCacheTest() {
    for (int i = 0; i < 8; ++i) {
      std::ofstream(resources_.Path() / ("Art" + std::to_string(i) + ".svg"))
          << "<svg xmlns='http://www.w3.org/2000/svg' width='1024' height='1024'><rect width='1024' height='"
          << 100 + i << "' fill='#3a7'/></svg>";
    }
    engine::EngineOptions options;
    options.manualClock = true;
    options.dataDir = data_.Path();
    options.resourcesDir = resources_.Path();
    engine_ = std::make_unique<engine::Engine>(options);
  }
  static std::string Art(int i) { return "Art" + std::to_string(i); }

  testing_support::TempDir resources_, data_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SpriteCacheTest, HeldSpritesStayAndUnheldOnesGoOldestFirst) {
  Sprites& sprites = Sprites::Get();
  auto held = sprites.Load(Art(0));
  ASSERT_TRUE(held);
  std::vector<std::weak_ptr<engine::Sprite>> loaded(8);
  for (int i = 1; i <= 3; ++i) loaded[i] = sprites.Load(Art(i));
  EXPECT_EQ(sprites.LoadedCount(), 4u) << "nothing goes until the unheld ones pass 8 MiB";
  (void)sprites.Load(Art(1));  // asked again: now newer than 2 and 3
  loaded[4] = sprites.Load(Art(4));
  EXPECT_TRUE(loaded[2].expired()) << "the least recently asked for goes first";
  EXPECT_FALSE(loaded[1].expired());
  EXPECT_FALSE(loaded[3].expired());
  for (int i = 5; i <= 7; ++i) loaded[i] = sprites.Load(Art(i));
  EXPECT_EQ(sprites.LoadedCount(), 4u) << "the held one and the three newest";
  EXPECT_EQ(sprites.Load(Art(0)), held) << "a held sprite is never let go";
  EXPECT_EQ(sprites.PathOf(*held), Art(0));

  auto again = sprites.Load(Art(2));
  ASSERT_TRUE(again);
  ASSERT_EQ(again->texture->Width(), 1024);
  EXPECT_EQ(again->texture->PixelAt(0, 101), 0xff77aa33u) << "let go, then loaded again from its file";
  EXPECT_EQ(again->texture->PixelAt(0, 102) >> 24, 0u);
}

}  // namespace
