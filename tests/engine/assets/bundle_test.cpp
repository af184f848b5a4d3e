// Zip bundles: the shipped ones open with their asset names and texts; a damaged entry fails its CRC
// check; opening in the background reports progress and the same contents.
#include "engine/assets/bundle.h"

#include "engine/assets/hash128.h"
#include "engine/assets/sprite.h"
#include "engine/assets/streaming_assets.h"
#include "engine/core/json.h"
#include "engine/render/offscreen_renderer.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

using engine::Bundle;
using testing_support::ZipBytes;

class BundleTest : public testing_support::EngineTest {};

// Opens the shipped bundles through the streaming assets root, then checks each file's digest
// against the manifest. A bundle that changes without its manifest entry fails here.
TEST_F(BundleTest, ShippedBundlesOpenWithTheirAssetsAndTheManifestNamesTheirDigests) {
  auto puzzle = Bundle::Open(engine::StreamingAssets::Get().PathOf("puzzle.bundle").value());
  ASSERT_TRUE(puzzle);
  EXPECT_EQ(puzzle->Name(), "puzzle.bundle");
  // The comparison covers order as well as content, so GetAllAssetNames must return exactly these
  // names in this sequence.
  EXPECT_EQ(puzzle->GetAllAssetNames(), (std::vector<std::string>{"level_en_1", "level_en_daily_challenge"}));
  auto text = puzzle->LoadText("level_en_1");
  ASSERT_TRUE(text);
  EXPECT_TRUE(engine::Json::parse(*text).is_object());
  // A name the bundle does not hold yields an empty result, so a caller has to test the result
  // before using it.
  EXPECT_FALSE(puzzle->LoadText("level_en_2"));

  auto internal = Bundle::Open(engine::StreamingAssets::Get().PathOf("internal.bundle").value());
  ASSERT_TRUE(internal) << "the empty bundle is still a bundle";
  EXPECT_TRUE(internal->GetAllAssetNames().empty());

  auto manifest = engine::Json::parse(engine::StreamingAssets::Get().LoadText("v_manifest").value());
  for (const char* name : {"puzzle.bundle", "internal.bundle"}) {
    auto bytes = testing_support::ReadBytes(engine::StreamingAssets::Get().PathOf(name).value());
    // The digest is taken over the whole bundle file as it lies on disk, not over the unpacked
    // entries, and is compared as hex text.
    EXPECT_EQ(manifest["__assets"][name], engine::Hash128::OfContent(bytes).ToString()) << name;
  }
}

TEST_F(BundleTest, ADamagedEntryFailsVerificationAndAMissingFileDoesNotOpen) {
  std::string bytes = ZipBytes({{"a", "first text"}, {"b", "second text"}});
  const auto good = dataDir_.Path() / "good.bundle";
  testing_support::WriteBytes(good, bytes);
  std::string error;
  std::vector<float> progress;
  EXPECT_TRUE(Bundle::Verify(good, &error, [&](float p) { progress.push_back(p); })) << error;
  // Progress is reported after each entry as the share done: with two entries that is 1/2 = 0.5,
  // then 2/2 = 1. Both values are exact in a float, so plain equality works.
  EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.0f}));

  // The search finds the text in the raw archive, which needs ZipBytes to store entries
  // uncompressed. Changing one letter keeps every size and offset intact, so only the checksum of
  // entry b stops matching.
  bytes[bytes.find("second text")] = 'S';
  const auto bad = dataDir_.Path() / "bad.bundle";
  testing_support::WriteBytes(bad, bytes);
  EXPECT_FALSE(Bundle::Verify(bad, &error));
  EXPECT_FALSE(error.empty());
  auto opened = Bundle::Open(bad);
  ASSERT_TRUE(opened) << "the directory is sound; only reading the entry fails";
  EXPECT_EQ(opened->LoadText("a"), "first text");
  // Damage stays local to its entry: a still loads from the same open bundle, while b is refused
  // when it is read.
  EXPECT_FALSE(opened->LoadText("b"));

  EXPECT_FALSE(Bundle::Open(dataDir_.Path() / "none.bundle"));
  testing_support::WriteBytes(dataDir_.Path() / "text.bundle", "not a zip at all");
  EXPECT_FALSE(Bundle::Open(dataDir_.Path() / "text.bundle"));
}

TEST_F(BundleTest, OpeningInTheBackgroundEndsWithTheBundleOrWithNothing) {
  const auto good = dataDir_.Path() / "good.bundle";
  testing_support::WriteBytes(good, ZipBytes({{"a", "x"}}));
  engine::BundleOpening opening(good);
  // The opening is polled while the engine is pumped, and the assertion stops the test if it never
  // finishes, before Result is looked at.
  ASSERT_TRUE(testing_support::PumpUntil(Eng(), [&] { return opening.IsDone(); }));
  EXPECT_FLOAT_EQ(opening.Progress(), 1);
  ASSERT_TRUE(opening.Result());
  EXPECT_EQ(opening.Result()->LoadText("a"), "x");

  engine::BundleOpening missing(dataDir_.Path() / "none.bundle");
  ASSERT_TRUE(testing_support::PumpUntil(Eng(), [&] { return missing.IsDone(); }));
  // A failed opening also reaches IsDone, so being done does not mean success; only Result tells
  // the two apart.
  EXPECT_FALSE(missing.Result());
}

TEST_F(BundleTest, ImagesDecodeOnceAndStayWhileTheBundleIsOpen) {
  const auto file = dataDir_.Path() / "art.bundle";
  // A small frame is rendered and written as a real PNG, so the decoder gets genuine image data
  // whose size, 8 by 4, is known in advance.
  engine::OffscreenRenderer flag(8, 4);
  flag.BeginFrame(engine::Color{0.8f, 0, 0.2f, 1});
  flag.EndFrame();
  ASSERT_TRUE(flag.WritePng(dataDir_.Path() / "flag.png"));
  const std::string png = testing_support::ReadBytes(dataDir_.Path() / "flag.png");
  testing_support::WriteBytes(
      file, ZipBytes({{"flag", png}, {"note", "not an image"}}));
  auto bundle = Bundle::Open(file);
  ASSERT_TRUE(bundle);
  auto sprite = bundle->LoadSprite("flag");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->Size().x, 8);
  EXPECT_EQ(sprite->Size().y, 4);
  // This compares the pointers and not the pixels: the second load must return the very same
  // sprite object.
  EXPECT_EQ(bundle->LoadSprite("flag"), sprite) << "decoded once";
  EXPECT_FALSE(bundle->LoadSprite("note"));
  // An entry that is no image can still be read raw; "not an image" is 12 characters long.
  EXPECT_EQ(bundle->LoadBytes("note")->size(), 12u);
  // After this call the bundle serves nothing more, yet the sprite obtained earlier must remain
  // usable because the test still holds it.
  bundle->Unload(true);
  EXPECT_FALSE(bundle->IsOpen());
  EXPECT_FALSE(bundle->LoadText("note"));
  EXPECT_EQ(sprite->Size().x, 8) << "what was handed out stays valid";
}

TEST_F(BundleTest, Hash128ReadsAndWritesThirtyTwoHexDigits) {
  const auto h = engine::Hash128::Parse("00112233445566778899AABBCCDDEEFF");
  ASSERT_TRUE(h);
  EXPECT_EQ(h->ToString(), "00112233445566778899aabbccddeeff");
  EXPECT_FALSE(engine::Hash128::Parse("0011"));
  // This text has the full 32 digits, so it is the letters z that get it refused, unlike the short
  // one above.
  EXPECT_FALSE(engine::Hash128::Parse("zz112233445566778899aabbccddeeff"));
  EXPECT_FALSE(engine::Hash128{}.IsValid());
  // Each word becomes eight zero-padded hex digits: 130 is 0x82, written 00000082.
  EXPECT_EQ(engine::Hash128::FromWords(130, 130, 130, 130).ToString(), "00000082000000820000008200000082");
}

}  // namespace
