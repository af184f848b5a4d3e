// Captures, offscreen render targets, the CPU blur, byte images, the shadow fader and the background
// fitting, on the offscreen renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <unistd.h>

#include "engine/core/scene.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/camera.h"
#include "engine/ui/ui_fixture.h"
#include "engine/world/frame_renderer.h"
#include "ui/widgets/bytes_image.h"
#include "ui/widgets/gaussian_filter.h"
#include "ui/widgets/image_effects.h"
#include "ui/widgets/render_texture_manager.h"
#include "ui/widgets/screen_snapshot.h"

namespace {

using engine::Rect;
using engine::Vector2;
using testing_support::UiTest;

// Exercises the picture effects on a scene that starts with one main camera. World markers stand
// for screen points, and Render draws the scene into a fresh offscreen frame, which is what sets a
// waiting snapshot going. Components that react to their surroundings are instead given a frame
// after each change, before their state is read. Results are checked as pixels, sizes, transforms
// and log lines.
class EffectsTest : public UiTest {
 protected:
  EffectsTest() {
    cameraObject = engine::GameObject::Create("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
  }
  // A world point whose screen point (1080 x 1920, 100 px per unit) is `screen`.
  engine::Transform& Marker(Vector2 screen) {
    engine::GameObject* o = engine::GameObject::Create("Marker");
    // The middle of the screen, (540, 960), maps to the world origin, and 100 pixels make one
    // unit: screen (1000, 1800) becomes (4.6, 8.4).
    o->transform().SetPosition({(screen.x - 540) / 100, (screen.y - 960) / 100, 0});
    return o->transform();
  }
  void Render() {
    // The size has to match the 1080 x 1920 used by Marker, or the markers would land on other
    // pixels.
    engine::OffscreenRenderer r(1080, 1920);
    engine::FrameRenderer::RenderFrame(Eng().GetScene(), r);
  }
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
};

// The origin is the smaller corner rounded up, while the size is the difference rounded up on its
// own. From 10.2 to 110.7 the origin is 11 and the width is 100.5 rounded up to 101; subtracting
// the rounded corners would give 100. The second case has its corners swapped and must still give
// a positive size.
TEST_F(EffectsTest, CaptureRectRoundsCornersAndSizesUp) {
  struct Case {
    Vector2 a, b;
    Rect expected;
  } cases[] = {
      {{10.2f, 5}, {110.7f, 25}, {11, 5, 101, 20}},
      {{110.7f, 25.5f}, {10.2f, 5.1f}, {11, 6, 101, 21}},
      {{0, 0}, {0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(DevCore::ScreenSnapshot::CaptureRect(c.a, c.b), c.expected);
}

TEST_F(EffectsTest, CaptureAfterTheNextRenderClippedToBoundAndFrame) {
  ImageNode("Red", nullptr, {0, 0}, {1080, 1920}, {1, 0, 0, 1});
  auto* snapshot = cameraObject->AddComponent<DevCore::ScreenSnapshot>();
  std::shared_ptr<engine::Texture> got;
  int calls = 0;
  snapshot->Snapshot2(&Marker({10.2f, 100}), &Marker({110.7f, 150}), [&](auto t) {
    got = t;
    ++calls;
  });
  // Adding 100 here makes a wrongly run second callback show up in the count, which has to be
  // exactly 1 after the render.
  snapshot->Snapshot2(&Marker({0, 0}), &Marker({5, 5}), [&](auto) { calls += 100; });  // pending: dropped
  EXPECT_EQ(calls, 0);
  Render();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got->Width(), 101);
  EXPECT_EQ(got->Height(), 50);
  // Alpha is in the highest byte and red in the lowest, so opaque red reads as 0xFF0000FF.
  EXPECT_EQ(got->PixelAt(0, 0), 0xFF0000FFu);
  Render();
  EXPECT_EQ(calls, 1);  // runs once

  engine::RectTransform& bound = Node("Bound", nullptr, {-490, -810}, {100, 100});  // screen 0..100 x 100..200
  snapshot->_bound = &bound;
  // The requested area runs past the bound, so the overlap is captured: x 50 to 100 and y 150 to
  // 200, about 50 x 50.
  snapshot->Snapshot2(&Marker({50, 150}), &Marker({300, 400}), [&](auto t) { got = t; });
  Render();
  ASSERT_NE(got, nullptr);
  // Corners are rounded up after the world round trip, so a whole-pixel edge may land one pixel over.
  EXPECT_NEAR(got->Width(), 50, 1);
  EXPECT_NEAR(got->Height(), 50, 1);

  snapshot->_bound = {};
  // The frame ends at 1080 x 1920, which leaves 1080 - 1000 = 80 columns and 1920 - 1800 = 120
  // rows.
  snapshot->Snapshot2(&Marker({1000, 1800}), &Marker({1300, 2100}), [&](auto t) { got = t; });
  Render();
  ASSERT_NE(got, nullptr);  // partly off the frame: clipped to it
  EXPECT_EQ(got->Width(), 80);
  EXPECT_EQ(got->Height(), 120);
}

TEST_F(EffectsTest, OneTextureAndCameraPerTargetFarFromTheScene) {
  engine::GameObject* fish[3];
  for (auto*& f : fish) f = engine::GameObject::Create("Fish");
  auto first = RenderTextureManager::AddRenderObject(fish[0], 128, 128, {}, {}, 1);
  // Adding the same object again returns its existing texture and takes no new place, which is why
  // the count below is 3 after four calls.
  EXPECT_EQ(RenderTextureManager::AddRenderObject(fish[0], 128, 128, {}, {}, 1), first);
  RenderTextureManager::AddRenderObject(fish[1], 64, 64, {}, {}, 1);
  RenderTextureManager::AddRenderObject(fish[2], 64, 64, {0.5f, 0, 0}, {0, 0, 30}, 2);
  EXPECT_EQ(RenderTextureManager::Count(), 3);
  // Each new target is placed 100 units further along x and y, starting at -10000, so the third
  // camera stands at -10000 + 200 = -9800. The distance keeps the objects out of each other's
  // pictures.
  const engine::Vector3 expected[3] = {{-10000, -10000, 0}, {-9900, -9900, 0}, {-9800, -9800, 0}};
  for (int i = 0; i < 3; ++i) {
    engine::Camera* c = RenderTextureManager::CameraOf(fish[i]);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->transform().Position(), expected[i]);
    EXPECT_EQ(c->gameObject().Name(), "RTCamera" + std::to_string(i));
    // The view size is the same for the 128 and the 64 pixel targets, so it does not depend on the
    // texture's size.
    EXPECT_FLOAT_EQ(c->OrthographicSize(), 3.2f);
    EXPECT_EQ(c->gameObject().Parent()->Name(), "RenderTextureManager");
  }
  EXPECT_EQ(fish[2]->transform().Position(), (engine::Vector3{-9799.5f, -9799, 10}));
  EXPECT_EQ(fish[2]->transform().LocalScale(), (engine::Vector3{2, 2, 2}));
  EXPECT_EQ(first->Width(), 128);
  // The extra cameras must not take over as the main camera.
  EXPECT_EQ(engine::Camera::Main(), camera);
  RenderTextureManager::RemoveRenderObject(fish[1]);
  // The removed camera is looked up after a frame has passed, so that its destruction has taken
  // effect.
  Frames(1);
  EXPECT_EQ(RenderTextureManager::Count(), 2);
  EXPECT_EQ(Eng().GetScene().Find("RenderTextureManager/RTCamera1"), nullptr);
}

TEST_F(EffectsTest, BlurRoundsAreClampedAndTemporariesStayAboveZero) {
  auto* blur = cameraObject->AddComponent<Gaussian::GaussianFilter>();
  engine::RenderTexture src(40, 20), dst(40, 20);
  std::vector<uint32_t> pixels(800, 0xFF000000);
  // Index 410 is row 10, column 10 of a picture 40 wide, the same pixel that is read back as the
  // centre below.
  pixels[410] = 0xFFFFFFFF;  // one white dot in the middle
  src.Write(pixels);
  struct Case {
    int iterations, lod, rounds;
  } cases[] = {{25, 1, 10}, {0, 1, 0}, {3, 9, 3}, {-4, 0, 0}};
  for (const Case& c : cases) {
    blur->nIterations = c.iterations;
    blur->lod = c.lod;
    blur->OnRenderImage(src, dst);
    EXPECT_EQ(blur->LastRounds(), c.rounds);
    EXPECT_EQ(dst.Width(), 40);
  }
  blur->nIterations = 3;
  blur->lod = 1;
  blur->OnRenderImage(src, dst);
  // The second sample is four columns to the right of the dot. It was black in the source, so any
  // value above zero there came from the blur, while the dot itself must have lost brightness.
  uint32_t centre = dst.GetTexture()->PixelAt(10, 10) & 0xFF, near = dst.GetTexture()->PixelAt(14, 10) & 0xFF;
  EXPECT_GT(near, 0u);  // the dot spreads
  EXPECT_LT(centre, 255u);
  // Several blurs have run by now, and the bound checks that their temporary textures do not pile
  // up in the pool.
  EXPECT_LE(Eng().GetService<engine::RenderTexturePool>().FreeCount(), 16);
}

// Serves byte files from memory. An unknown name gives an empty optional, which is how a test
// makes a picture half go missing, and a found one is returned as a copy.
struct MapSource : BytesAssetSource {
  // The transparent comparator lets find take a string view without first building a string.
  std::map<std::string, std::vector<uint8_t>, std::less<>> files;
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name) const override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
};

// A 4 x 4 PNG of one colour, as the bundles carry them.
std::vector<uint8_t> Png(engine::Color fill) {
  // Clearing the frame to the fill colour is all the drawing needed.
  engine::OffscreenRenderer picture(4, 4);
  picture.BeginFrame(fill);
  picture.EndFrame();
  // The process id in the name keeps test processes running side by side from overwriting each
  // other's file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("quill_bytes_image_" + std::to_string(::getpid()) + ".png");
  EXPECT_TRUE(picture.WritePng(file));
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::filesystem::remove(file);
  return bytes;
}

// A split picture is read as two files, name_RGB.bytes and name_A.bytes, and a whole one under its
// plain name. The rock has both halves, the tree lacks its alpha half, the sky is whole, and the
// last entry has no object, so one load covers success and both kinds of skip.
TEST_F(EffectsTest, ByteImagesSkipMissingAlphaAndMergeSplitPictures) {
  MapSource bundle;
  bundle.files["rock_RGB.bytes"] = Png({1, 0, 0, 1});
  bundle.files["rock_A.bytes"] = Png({128 / 255.f, 128 / 255.f, 128 / 255.f, 1});
  bundle.files["tree_RGB.bytes"] = Png({0, 1, 0, 1});
  bundle.files["sky"] = Png({0, 0, 1, 1});
  auto* images = engine::GameObject::Create("Map")->AddComponent<BytesImage>();
  auto sprite = [](const char* name) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->AddComponent<engine::SpriteRenderer>();
    return o;
  };
  engine::GameObject* rock = sprite("Rock");
  engine::GameObject* tree = sprite("Tree");
  engine::GameObject* sky = engine::GameObject::Create("Sky");
  sky->AddComponent<engine::MeshRenderer>();
  images->infos = {{true, rock, "rock", ""}, {true, tree, "tree", ""}, {false, sky, "sky", "_Tex"}, {false, nullptr, "gone", ""}};
  images->InitSync(bundle);
  EXPECT_TRUE(log_.Contains("Bytes image not found Atree"));
  EXPECT_TRUE(log_.Contains("Bytes image obj null"));
  // An object whose picture is incomplete is switched off instead of being shown without its
  // alpha.
  EXPECT_FALSE(tree->ActiveSelf());
  EXPECT_TRUE(rock->ActiveSelf());
  EXPECT_TRUE(sky->ActiveSelf());
  auto* rockSprite = rock->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(rockSprite->GetSprite(), nullptr);
  uint32_t p = rockSprite->GetSprite()->texture->PixelAt(1, 1);
  EXPECT_EQ(p & 0xFF, 0xFFu);
  // The grey level of the alpha picture becomes the alpha of the merged one: 128 of 255 is 0x80,
  // give or take one for rounding. The red of the colour half is kept.
  EXPECT_NEAR(static_cast<int>(p >> 24), 0x80, 1);
  EXPECT_EQ(rockSprite->GetMaterial()->ShaderName(), BytesImage::SplitAlphaShader);
  EXPECT_NE(sky->GetComponent<engine::MeshRenderer>()->GetMaterial()->GetTexture("_Tex"), nullptr);
  // Three bytes are no picture, and the call answers with null and a log line.
  EXPECT_EQ(BytesImage::Texture2DFromBytes("junk", {1, 2, 3}, BytesImage::TextureFormat::RGBA32,
                                           BytesImage::WrapMode::Clamp, BytesImage::FilterMode::Point),
            nullptr);
  EXPECT_TRUE(log_.Contains("Bytes image create texture failed 3"));
}

// The group sits on the parent and the effects on the child, so the alpha has to be picked up
// through the hierarchy. An alpha of 0.75 still hides both effects and 0.76 shows them, and the
// third case checks that they can go off again.
TEST_F(EffectsTest, ShadowAlphaHidesEffectsAtTheClipAlpha) {
  engine::RectTransform& panel = Node("Panel", nullptr, {0, 0}, {100, 100});
  auto* group = panel.gameObject().AddComponent<engine::CanvasGroup>();
  engine::RectTransform& label = Node("Label", &panel, {0, 0}, {100, 40});
  label.gameObject().AddComponent<engine::Text>();
  auto* shadow = label.gameObject().AddComponent<engine::Shadow>();
  auto* outline = label.gameObject().AddComponent<engine::Outline>();
  label.gameObject().AddComponent<ShadowAlpha>();
  struct Case {
    float alpha;
    bool shown;
  } cases[] = {{0.75f, false}, {0.76f, true}, {0.2f, false}};
  for (const Case& c : cases) {
    group->SetAlpha(c.alpha);
    // The fader applies a changed group alpha when a frame runs, not at the moment it is set.
    Frames(1);
    EXPECT_EQ(shadow->Enabled(), c.shown) << c.alpha;
    EXPECT_EQ(outline->Enabled(), c.shown) << c.alpha;
    // The outline's colour follows the group's alpha even while the outline is disabled.
    EXPECT_FLOAT_EQ(outline->EffectColor().a, c.alpha);
  }
}

TEST_F(EffectsTest, BlurMasksFollowTheirTemplatesAndMismatchedListsDisable) {
  engine::GameObject* t = engine::GameObject::Create("Template");
  t->transform().SetPosition({2, 1, 0});
  auto* masks = engine::GameObject::Create("Masks")->AddComponent<BlurMask>();
  masks->showMask = true;
  masks->templates.push_back(&t->transform());
  // Templates and mask sprites are parallel lists and need equal lengths, one pair for each mask
  // made.
  masks->maskSprites.push_back(std::make_shared<engine::Sprite>());
  Frames(1);
  ASSERT_EQ(masks->bindMasks.size(), 1u);
  engine::SpriteMask* mask = masks->bindMasks[0]->GetComponent<engine::SpriteMask>();
  EXPECT_TRUE(mask->Affects(1001));
  // The lower end of the mask's range is exclusive: order 1000 is left alone and 1001 is masked.
  EXPECT_FALSE(mask->Affects(1000));
  t->transform().SetPosition({-3, 0, 0});
  Frames(1);
  EXPECT_EQ(masks->bindMasks[0]->transform().Position(), (engine::Vector3{-3, 0, 0}));
  t->SetActive(false);
  Frames(1);
  EXPECT_FALSE(masks->bindMasks[0]->ActiveSelf());
  auto* broken = engine::GameObject::Create("Broken")->AddComponent<BlurMask>();
  // One template without a sprite makes the lists unequal, so the component disables itself and
  // creates no masks.
  broken->templates.push_back(&t->transform());
  Frames(1);
  EXPECT_FALSE(broken->Enabled());
  EXPECT_TRUE(broken->bindMasks.empty());
}

TEST_F(EffectsTest, BackgroundCoversATallCanvas) {
  engine::Screen::Get().SetSize(1080, 2340);
  canvas_->SetMatchWidthOrHeight(0);
  // The odd offset and the tiny size are there to be overwritten, so the checks below cannot pass
  // by chance.
  engine::Image& picture = ImageNode("Background", nullptr, {30, 30}, {10, 10});
  picture.SetSprite(engine::Sprite::FromTexture(engine::Texture::Solid(1080, 1920, 0xFF336699)));
  auto* adapter = picture.gameObject().AddComponent<PictureAutoAdapter>();
  adapter->_graphic = &picture;
  adapter->InitAdaptUI();
  EXPECT_EQ(picture.GetRectTransform()->SizeDelta(), (Vector2{1080, 1920}));
  // Covering takes the larger of the two ratios: the width needs 1080 / 1080 = 1 and the height
  // 2340 / 1920 = 1.21875, so the picture is scaled by the latter on both axes and overflows at
  // the sides.
  EXPECT_FLOAT_EQ(picture.transform().LocalScale().x, 1.21875f);
  EXPECT_EQ(picture.GetRectTransform()->AnchoredPosition(), (Vector2{0, 0}));
  engine::GameObject* sprite = engine::GameObject::Create("SpriteBackground");
  auto* follower = sprite->AddComponent<PictureAutoAdapter>();
  // The sprite takes its scale from the fitted picture and its depth from the second argument.
  follower->AdaptSpriteRenderer(*adapter, 5);
  EXPECT_FLOAT_EQ(sprite->transform().Position().z, 5);
  EXPECT_FLOAT_EQ(sprite->transform().LocalScale().x, 1.21875f);
}

}  // namespace
