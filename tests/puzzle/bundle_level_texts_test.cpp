// The level files come out of the shipped puzzle.bundle through the loader, which keeps the bundle
// open exactly as long as the source lives.
#include "puzzle/model/bundle_level_texts.h"

#include "gamedata/assets/asset_loader.h"
#include "support/engine_fixture.h"

namespace {

class BundleLevelTextsTest : public testing_support::EngineTest {};

TEST_F(BundleLevelTextsTest, BothLevelFilesReadFromTheShippedBundle) {
  {
    BundleLevelTexts texts;
    ASSERT_TRUE(texts.IsOpen());
    for (const char* name : {"level_en_1", "level_en_daily_challenge"}) {
      auto level = VPuzzleManager::LoadPuzzle(texts, name);
      ASSERT_TRUE(level) << name;
      EXPECT_FALSE(level->empty()) << name;
    }
    EXPECT_FALSE(texts.LoadText("level_en_99"));
    EXPECT_EQ(KivSDK::Asset::Loader::Instance()->LoadedAssets().at("puzzle.bundle")->refCount, 1);
  }
  EXPECT_TRUE(KivSDK::Asset::Loader::Instance()->LoadedAssets().empty());
}

}  // namespace
