/*
 * Feeds oversized, malformed and out-of-range input to the engine's loaders and checks that each
 * refuses it with a null or default result, mostly along with a log line, instead of crashing or
 * hanging. Input reaches the loaders as files written to a temporary resources folder, as JSON
 * trees built in memory, or as raw image bytes. Tests that loop over cases clear the log first, so
 * a message found belongs to the case at hand. Several tests also take a value just inside a
 * limit, to show that valid input still passes.
 */
#include <gtest/gtest.h>

#include "engine/assets/image_header.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/assets/sprite.h"
#include "engine/assets/texture.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/json_parse.h"
#include "engine/ui/image.h"
#include "engine/video/video_clip.h"
#include "hostile/hostile_fixture.h"
#include "support/engine_fixture.h"

namespace {

using engine::Json;

// Holds one field for each kind of number and a list. They all start at 7, a value the refused
// inputs do not contain, so a field that was wrongly written shows up.
class Probe : public engine::Component {
 public:
  int count = 7;
  int64_t stamp = 7;
  float scale = 7;
  double ratio = 7;
  std::vector<int> ids{7};
  // These names are both the JSON keys and the names that appear in the "wrong kind" log line,
  // which the test searches for.
  void VisitFields(engine::Fields& f) override {
    f.Value("count", count);
    f.Value("stamp", stamp);
    f.Value("scale", scale);
    f.Value("ratio", ratio);
    f.Value("ids", ids);
  }
};

// Each test gets its own resources folder, so that crafted files stay out of the shipped ones.
class AssetsHostileTest : public testing_support::EngineTest {
 protected:
  // The type has to be registered before a scene is built, since the builder finds it by the name
  // "Probe".
  AssetsHostileTest() {
    engine::ComponentRegistry::Register<Probe>("Probe");
    Eng().GetResources().SetRoot(root_.Path());
  }
  // The given text is placed right after a comma, so it must hold at least one field; an empty
  // string would not parse. A parse error and a failed build both come back as null.
  Probe* BuildProbe(const std::string& fields) {
    std::optional<Json> tree = engine::ParseJson(R"({"name": "p", "components": [{"type": "Probe", )" + fields + "}]}");
    if (!tree) return nullptr;
    engine::GameObject* object = engine::SceneFile::Build(*tree, nullptr, "probe");
    return object ? object->GetComponent<Probe>() : nullptr;
  }
  testing_support::TempDir root_;
};

// Each value is beyond its type: -3000000000 is below the int minimum of -2147483648, and 1e39 is
// above the float maximum of about 3.4e38. A list is refused as a whole: [1, 1e300] leaves {7},
// not {1}. Every case also checks the other fields, so one refusal must not disturb its
// neighbours.
TEST_F(AssetsHostileTest, NumbersThatDoNotFitTheirFieldKeepTheDefault) {
  const struct {
    const char* fields;
    const char* field;
  } cases[] = {
      {R"("count": 1e300)", "count"},
      {R"("count": -3000000000)", "count"},
      {R"("count": 18446744073709551615)", "count"},
      {R"("stamp": 18446744073709551615)", "stamp"},
      {R"("stamp": 1.5)", "stamp"},
      {R"("scale": 1e300)", "scale"},
      {R"("scale": -1e39)", "scale"},
      {R"("ids": [1, 1e300])", "ids"},
  };
  for (const auto& c : cases) {
    log_.Clear();
    Probe* probe = BuildProbe(c.fields);
    ASSERT_NE(probe, nullptr) << c.fields;
    EXPECT_EQ(probe->count, 7) << c.fields;
    EXPECT_EQ(probe->stamp, 7) << c.fields;
    EXPECT_EQ(probe->scale, 7.f) << c.fields;
    EXPECT_EQ(probe->ids, std::vector<int>{7}) << c.fields;
    EXPECT_TRUE(log_.Contains(std::string("field ") + c.field + " of Probe has the wrong kind")) << c.fields;
  }
  // The extreme values that still fit are accepted. Fractions are treated differently by type: 2.9
  // in the int list becomes 2, while 1.5 for the 64-bit stamp is refused above.
  Probe* edges = BuildProbe(R"("count": -2147483648, "stamp": -9223372036854775808, "scale": 3.4e38, "ratio": 1e300,
                               "ids": [2147483647, 2.9])");
  ASSERT_NE(edges, nullptr);
  EXPECT_EQ(edges->count, INT_MIN);
  EXPECT_EQ(edges->stamp, INT64_MIN);
  EXPECT_EQ(edges->scale, 3.4e38f);
  EXPECT_EQ(edges->ratio, 1e300);
  EXPECT_EQ(edges->ids, (std::vector<int>{INT_MAX, 2})) << "a float read into an int is truncated";
}

TEST_F(AssetsHostileTest, CraftedSceneFilesAreRefusedWithALogLine) {
  const struct {
    const char* name;
    std::string text;
    const char* log;
  } cases[] = {
      {"nested forty thousand deep", hostile::NestedScene(40000), "nesting deeper than"},
      {"a node, a NUL byte and another", hostile::WithNul(R"({"name": "a"})", R"({"name": "b"})"), "NUL byte"},
      {"a list", "[]", "is not a JSON object"},
  };
  for (const auto& c : cases) {
    log_.Clear();
    // Each case overwrites the same file, which is why the resources have to forget the earlier
    // one before loading again.
    hostile::Write(root_.Path() / "Dialogs" / "Crafted.prefab", c.text);
    Eng().GetResources().SetRoot(root_.Path());  // drops the cached tree
    EXPECT_EQ(Eng().GetResources().Instantiate("Dialogs/Crafted"), nullptr) << c.name;
    EXPECT_TRUE(log_.Contains("[Resources] scene file Dialogs/Crafted") && log_.Contains(c.log)) << c.name;
  }
  hostile::NestedScene(100);  // well within the limit: built
  // With 100 levels accepted and 40000 refused, the depth limit is shown not to hit ordinary
  // scenes.
  hostile::Write(root_.Path() / "Dialogs" / "Deep.prefab", hostile::NestedScene(100));
  EXPECT_NE(Eng().GetResources().Instantiate("Dialogs/Deep"), nullptr);
}

// The names fail for different reasons: a single part of 300 letters, more than the 255 bytes
// common file systems allow; 600 letters in total; climbing out of the folder with ".."; an
// absolute path; a backslash; and a NUL byte. The loaders must turn each one down themselves,
// since callers hand names on without checking.
TEST_F(AssetsHostileTest, OverlongAndMalformedNamesLoadNothingAndNeverThrow) {
  const std::string longName(300, 'a');
  const std::string longPath = std::string(600, 'b');
  for (const std::string& name : {longName, "Sprites/" + longName, longPath, std::string("a/../../etc/passwd"),
                                  std::string("/etc/passwd"), std::string("a\\b"), hostile::WithNul("a", "b")}) {
    log_.Clear();
    SCOPED_TRACE(name.substr(0, 40));
    EXPECT_FALSE(engine::Resources::IsSafeRelativePath(name));
    EXPECT_EQ(engine::Sprites::Get().Load(name), nullptr);
    EXPECT_EQ(engine::AudioClips::Get().Load(name), nullptr);
    EXPECT_FALSE(Eng().GetResources().LoadText(name));
    EXPECT_EQ(Eng().GetResources().Instantiate(name), nullptr);
    EXPECT_FALSE(log_.Lines().empty());
  }
  // The same names inside a scene file: the dialog builds, its image and sound stay empty.
  std::optional<Json> tree = engine::ParseJson(R"({"name": "d", "components": [{"type": "Image", "sprite": ")" +
                                               longName + R"("}, {"type": "AudioSource", "clip": ")" + longName +
                                               R"("}]})");
  ASSERT_TRUE(tree);
  // A bad asset name inside a component must not fail the whole dialog. The frame that follows
  // runs the components with nothing loaded.
  engine::GameObject* dialog = engine::SceneFile::Build(*tree, nullptr, "long names");
  ASSERT_NE(dialog, nullptr);
  Frames(1);
  EXPECT_EQ(dialog->GetComponent<engine::Image>()->GetSprite(), nullptr);
}

TEST_F(AssetsHostileTest, TextAssetsOnlyFromRegularFilesBelowTheCap) {
  // Opening a pipe for reading blocks until something opens it for writing, so a loader that tried
  // would hang the test here.
  hostile::MakeFifo(root_.Path() / "tables" / "pipe.txt");
  // One byte over the cap is the smallest size to be refused. The sparse file has that length
  // without filling the disk.
  hostile::WriteSparse(root_.Path() / "tables" / "huge.txt", engine::Resources::kMaxTextBytes + 1);
  EXPECT_FALSE(Eng().GetResources().HasText("tables/pipe")) << "only regular files are found";
  EXPECT_FALSE(Eng().GetResources().LoadText("tables/pipe"));
  EXPECT_FALSE(Eng().GetResources().LoadText("tables/huge"));
  EXPECT_TRUE(log_.Contains("huge.txt is larger than"));
}

TEST_F(AssetsHostileTest, SidecarsAndClipsWithEdgeValues) {
  hostile::Write(root_.Path() / "Sprites" / "pic.svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)");
  // 1e300 does not fit a float. The border is dropped with a log line, but the sprite itself still
  // loads.
  hostile::Write(root_.Path() / "Sprites" / "pic.border.json", R"({"border": [1, 1e300, 1, 1]})");
  std::shared_ptr<engine::Sprite> sprite = engine::Sprites::Get().Load("Sprites/pic");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->borderBottom, 0.f);
  EXPECT_TRUE(log_.Contains("pic.border.json: expected"));

  // Excessive values are clamped rather than refused: the length to 3600 seconds and the rate to
  // 240, giving 3600 * 240 = 864000 frames. Without the clamp the frame count would overflow.
  hostile::Write(root_.Path() / "Videos" / "v.json", R"({"length": 1e300, "frameRate": 1e300})");
  std::shared_ptr<engine::VideoClip> clip = engine::VideoClip::Load("Videos/v");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->length, 3600.f);
  EXPECT_EQ(clip->frameRate, 240.f);
  EXPECT_EQ(clip->FrameCount(), 3600L * 240);
  hostile::Write(root_.Path() / "Videos" / "deep.json", hostile::Nested(10000, R"({"length": 1, "a":)", "}"));
  EXPECT_EQ(engine::VideoClip::Load("Videos/deep"), nullptr);
}

// PNG and JPEG headers that claim more pixels than any image of the game: refused before decoding.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
  // The signature is followed by the IHDR chunk, whose data is 13 bytes long. PNG stores numbers
  // with the highest byte first, so a width of 100000 (0x186A0) is written as 00 01 86 A0.
  std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (uint32_t v : {width, height})
    for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<uint8_t>(v >> shift));
  b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return b;
}

// Ends the file with an empty IEND chunk and no pixel data, so the size can be judged from the
// header alone.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> b = PngHeader(width, height);
  b.insert(b.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82});
  return b;
}

// A small PNG header, then a chunk longer than the bytes that follow (the decoder would skip it for minutes).
std::vector<uint8_t> PngWithChunkOf(uint32_t length) {
  // The chunk announces the given length but only four zero bytes follow. With 0x7fffffff, the
  // largest length PNG allows, it reaches far past the end of the data.
  std::vector<uint8_t> b = PngHeader(2, 2);
  for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<uint8_t>(length >> shift));
  b.insert(b.end(), {'b', 'K', 'G', 'D', 0, 0, 0, 0});
  return b;
}

// The JPEG frame header stores the height before the width, the reverse of the parameters here.
// For 640 x 480 the bytes are 01 E0, then 02 80. Both are 16-bit, so 65535 is the largest size
// that can be claimed.
std::vector<uint8_t> JpegClaiming(uint16_t width, uint16_t height) {
  return {0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xc0, 0, 11, 8, static_cast<uint8_t>(height >> 8),
          static_cast<uint8_t>(height), static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width), 1, 1, 0x11, 0};
}

// The log text tells the two refusals apart: a readable header with an unacceptable size names
// that size, while a broken file or another format is "not a whole PNG or JPEG image". Zero pixels
// are refused like too many.
TEST_F(AssetsHostileTest, ImagesClaimingTooManyPixelsAreRefusedBeforeDecoding) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* log;
  } cases[] = {
      {"PNG of 100000 x 100000", PngClaiming(100000, 100000), "claims 100000 x 100000 pixels"},
      {"PNG of 4294967295 x 1", PngClaiming(UINT32_MAX, 1), "claims 4294967295 x 1 pixels"},
      {"PNG of 0 x 0", PngClaiming(0, 0), "claims 0 x 0 pixels"},
      {"JPEG of 65535 x 65535", JpegClaiming(65535, 65535), "claims 65535 x 65535 pixels"},
      {"PNG whose chunk claims 2 GiB", PngWithChunkOf(0x7fffffff), "not a whole PNG or JPEG image"},
      {"GIF", {'G', 'I', 'F', '8', '9', 'a', 0xff, 0xff, 0xff, 0xff, 0, 0, 0}, "not a whole PNG or JPEG image"},
      {"BMP", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 0xff, 0xff, 0, 0}, "not a whole PNG or JPEG"},
      {"empty", {}, "not a whole PNG or JPEG image"},
  };
  for (const auto& c : cases) {
    log_.Clear();
    EXPECT_EQ(engine::Texture::Decode(c.bytes, "crafted"), nullptr) << c.name;
    EXPECT_TRUE(log_.Contains(c.log)) << c.name;
  }
  // 8192 x 8192 is still accepted and one more column is not, which pins the limit exactly. The
  // last check would read 480 if width and height were swapped.
  EXPECT_TRUE(engine::IsAcceptedImageSize(*engine::ReadImageSize(PngClaiming(8192, 8192))));
  EXPECT_FALSE(engine::IsAcceptedImageSize(*engine::ReadImageSize(PngClaiming(8193, 8192))));
  EXPECT_EQ(engine::ReadImageSize(JpegClaiming(640, 480))->width, 640);
}

}  // namespace
