// GameUtils on the scene: hierarchy searches and removals, rectangles and colours, the flight paths,
// distance checks, the scale along a curve, and pictures by address against a loopback server.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "engine/net/http.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/toolbox/game_utils_geometry.h"
#include "foundation/toolbox/game_utils_pictures.h"
#include "foundation/toolbox/game_utils_scene.h"
#include "support/engine_fixture.h"
#include "support/loopback.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Base of the scene tests and of the picture tests further down. The engine fixture beneath it
// supplies the frame stepping and the log capture they use.
class GameUtilsSceneTest : public testing_support::EngineTest {
 protected:
  // Without a parent the node is a root. Siblings keep their creation order, which the search and
  // removal tests rely on.
  static GameObject* Node(const std::string& name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent);
  }
};

TEST_F(GameUtilsSceneTest, HierarchySearches) {
  GameObject* root = Node("root");
  GameObject* a = Node("a", root);
  GameObject* a1 = Node("x", a);
  GameObject* b = Node("b", root);
  GameObject* b1 = Node("x", b);
  GameObject* c = Node("x", root);
  // The button under b is added before the one under a, so the typed search cannot pass by
  // returning the oldest component.
  b1->AddComponent<engine::Button>();
  a1->SetActive(false);
  a1->AddComponent<engine::Button>();
  EXPECT_EQ(GameUtils::FindChildTypeRecursive<engine::Button>(*root)->gameObject().Parent(), a)
      << "children in order, each before its own children; inactive ones count";
  EXPECT_EQ(GameUtils::FindChildRecursive(*root, "x"), c) << "a later child with the name replaces the result";
  EXPECT_EQ(GameUtils::FindChildRecursive(*a, "x"), a1);
  EXPECT_EQ(GameUtils::FindChildRecursive(*root, "none"), nullptr);
  // Here the first match wins, unlike the search by name alone. The node c shares the name but has
  // no button yet.
  EXPECT_EQ(GameUtils::FindChildRecursiveNameAndType<engine::Button>(*root, "x")->gameObject().Parent(), a);
  // The text is a path from root, so it picks the x under b although two other nodes are called x.
  EXPECT_EQ(GameUtils::FindChindComponentByName<engine::Button>(root, "b/x"), b1->GetComponent<engine::Button>());
  EXPECT_EQ(GameUtils::FindChindComponentByName<engine::Button>(nullptr, "b/x"), nullptr);
  // The search starts at a new child that has no button and climbs to b1.
  EXPECT_EQ(GameUtils::FindParentType<engine::Button>(*Node("under", b1)), b1->GetComponent<engine::Button>());
  EXPECT_EQ(GameUtils::GetObjectPath(*b1), "/root/b/x");
  std::vector<GameObject*> parents;
  GameUtils::GetParents(*b1, parents);
  // Nearest parent first, with the node itself left out.
  EXPECT_EQ(parents, (std::vector<GameObject*>{b, root}));
  // A component that exists is returned, not doubled; c has none, so the next call has to add one.
  EXPECT_EQ(GameUtils::GetOrAddComponent<engine::Button>(*b1), b1->GetComponent<engine::Button>());
  EXPECT_NE(GameUtils::GetOrAddComponent<engine::Button>(*c), nullptr);
}

TEST_F(GameUtilsSceneTest, RemoveAllChildrenKeepsTheNodesOfKeptComponentsInOrder) {
  GameObject* list = Node("list");
  std::vector<GameObject*> rows;
  for (int i = 0; i < 5; ++i) rows.push_back(Node("row" + std::to_string(i), list));
  // Listed against the sibling order and with a null between, to show that the survivors follow
  // the hierarchy's order and that null entries are skipped.
  engine::Component* kept[] = {rows[3]->AddComponent<engine::Button>(), nullptr,
                               rows[1]->AddComponent<engine::Button>()};
  GameUtils::RemoveAllChildren(*list, kept);
  ASSERT_EQ(list->ChildCount(), 2);
  EXPECT_EQ(list->Child(0), rows[1]);
  EXPECT_EQ(list->Child(1), rows[3]);
  // The removed row has already left the child list. The reference must read as empty once a frame
  // has run, which is when the check is made.
  engine::Ref<GameObject> gone(rows[0]);
  Frames(1);
  EXPECT_FALSE(gone);
  // An unknown template gives null, yet the old children are removed all the same.
  EXPECT_EQ(GameUtils::ReplaceChildByTemplate(*list, "Dialogs/NoSuchThing"), nullptr);
  EXPECT_EQ(list->ChildCount(), 0);
}

TEST_F(GameUtilsSceneTest, ButtonsSwitchedAndRestored) {
  GameObject* root = Node("root");
  auto* on = Node("on", root)->AddComponent<engine::Button>();
  GameObject* hidden = Node("hidden", root);
  hidden->SetActive(false);
  auto* off = hidden->AddComponent<engine::Button>();
  // Switched off before the snapshot, so the saved map holds one true and one false state. The
  // count of two below shows that buttons on inactive objects are included.
  off->SetInteractable(false);
  std::map<int, bool> saved = GameUtils::SetAllButtonsEnabled(*root, nullptr, false);
  EXPECT_FALSE(on->Interactable());
  EXPECT_EQ(saved.size(), 2u);
  // The saved states win over the flag: true is passed, but the button that was off before stays
  // off.
  GameUtils::SetAllButtonsEnabled(*root, &saved, true);
  EXPECT_TRUE(on->Interactable());
  EXPECT_FALSE(off->Interactable());
}

TEST_F(GameUtilsSceneTest, RectanglesAndColours) {
  auto& rect = engine::RectTransform::CreateObject("panel");
  // Anchors stretched over the whole parent make the offsets distances from its edges.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  GameUtils::SetTop(rect, 10);
  GameUtils::SetBottom(rect, 20);
  GameUtils::SetLeft(rect, 30);
  GameUtils::SetRight(rect, 40);
  // Top and right are given as distances inward, so they are stored negated in the maximum offset:
  // right 40 and top 10 become (-40, -10). Left and bottom go into the minimum offset unchanged.
  EXPECT_EQ(rect.OffsetMax(), (engine::Vector2{-40, -10}));
  EXPECT_EQ(rect.OffsetMin(), (engine::Vector2{30, 20}));
  auto* image = rect.gameObject().AddComponent<engine::Image>();
  EXPECT_EQ(GameUtils::SetGraphicColorA(*image, 0.25f), (engine::Color{1, 1, 1, 0.25f}));
  EXPECT_EQ(image->GetColor().a, 0.25f);
  struct Case {
    const char* hex;
    engine::Color want;
  };
  // Short forms double each digit: F80 reads as ff8800, which is 255, 136, 0, and 1234 as
  // 11223344, which is 17, 34, 51, 68. Five digits or a character that is not hexadecimal give
  // black.
  for (Case c : {Case{"ff8000", engine::Color::FromRgba8(255, 128, 0)}, Case{"F80", engine::Color::FromRgba8(255, 136, 0)},
                 Case{"00ff0080", engine::Color::FromRgba8(0, 255, 0, 128)}, Case{"1234", engine::Color::FromRgba8(17, 34, 51, 68)},
                 Case{"12345", engine::Color::Black()}, Case{"zz0000", engine::Color::Black()}})
    EXPECT_EQ(GameUtils::ColorValue(c.hex), c.want) << c.hex;
  EXPECT_TRUE(log_.Contains("pasrse color failed zz0000"));
  EXPECT_EQ(GameUtils::ColorText("hi", engine::Color::FromRgba8(255, 0, 16, 255)), "<color=#FF0010FF>hi</color>");
  EXPECT_NE(GameUtils::ToLog(rect.gameObject()).find("sizeDelta:"), std::string::npos);
}

TEST_F(GameUtilsSceneTest, FlightPaths) {
  GameUtils::FlyPathPoints straight = GameUtils::GetFlyPath({0, 0, 0}, {11, 0, 0});
  // Points 0 to 9 lie at i/11 of the way, so over a length of 11 each x equals its index. Point 10
  // is the end itself, a step of 2 from point 9.
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(straight[i].x, i, 1e-5) << i;
  EXPECT_EQ(straight[10], (Vector3{11, 0, 0})) << "the last step is twice as long";
  GameUtils::FlyPathPoints up = GameUtils::GetFlyPath3({0, 0, 0}, {10, 10, 0}, 0);
  EXPECT_LT(up[1].x, up[1].y) << "kind 0 first moves toward the end's height";
  GameUtils::FlyPathPoints side = GameUtils::GetFlyPath3({0, 0, 0}, {10, 10, 0}, 1);
  EXPECT_GT(side[1].x, side[1].y);
  // A kind other than 0 and 1 favours neither axis, so halfway along x and y are equal.
  GameUtils::FlyPathPoints mid = GameUtils::GetFlyPath3({0, 0, 2}, {10, 10, 4}, 7);
  EXPECT_NEAR(mid[5].x, mid[5].y, 1e-5);
  // Whatever the third point does to the curve, the last entry must be exactly the end.
  EXPECT_EQ(GameUtils::GetFlyPath2({0, 0, 0}, {2, 0, 0}, {1, 5, 0})[10], (Vector3{2, 0, 0}));
}

TEST_F(GameUtilsSceneTest, DistancesAndChecks) {
  // The perpendicular from (3, 4) meets the line at (3, 0), a distance of 4. Measuring to the
  // line's start would give 5.
  EXPECT_FLOAT_EQ(GameUtils::DistanceBetweenPointAndLine({3, 4, 0}, {0, 0, 0}, {10, 0, 0}), 4);
  // The vector is 5 long, and the result is the sign of length minus limit: 0 when equal, 1 when
  // longer, -1 when shorter.
  EXPECT_EQ(GameUtils::CheckDistance(engine::Vector2{3, 4}, 5), 0);
  EXPECT_EQ(GameUtils::CheckDistance(engine::Vector2{3, 4}, 4.9f), 1);
  EXPECT_EQ(GameUtils::CheckDistance(engine::Vector2{3, 4}, 5.1f), -1);
  // Signs are dropped, and the whole-number corrections take 20 down to 13, an estimate of the
  // true 14.14 without a square root.
  EXPECT_EQ(GameUtils::FastDistance(10, -10), 10 + 10 - 5 - 2 + 0);
  EXPECT_EQ(GameUtils::FastDistance(3e30f, 3e30f), GameUtils::FastDistance(2e9f, 2e9f)) << "held, not overflowed";
  // The two limits bound a band: 10 lies past 8 and gives 1, while 3 in the next check falls short
  // of 5 and gives -1.
  EXPECT_EQ(GameUtils::CheckDistance(Vector3{0, 0, 0}, Vector3{10, 99, 0}, 5, 8), 1) << "y is ignored";
  EXPECT_EQ(GameUtils::CheckDistance(Vector3{0, 0, 0}, Vector3{3, 0, 0}, 5, 8), -1);
  EXPECT_EQ(GameUtils::CheckDistance(Vector3{0, 0, 0}, Vector3{10, 0, 0}, 3, 0, 8), 0);
  // The third vector sets the limit by its distance from the first point: 1 against 1 gives 0,
  // then 1 against 2 gives -1. Height counts in this overload.
  EXPECT_EQ(GameUtils::CheckDistance(Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}), 0);
  EXPECT_EQ(GameUtils::CheckDistance(Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 2, 0}), -1);
  // A positive angle turns counter-clockwise, taking the x axis to the y axis. The cosine of a
  // rounded quarter turn is not exactly 0, hence the tolerance.
  engine::Vector2 turned = GameUtils::Rotate({1, 0}, 3.14159265f / 2);
  EXPECT_NEAR(turned.x, 0, 1e-6);
  EXPECT_NEAR(turned.y, 1, 1e-6);
  EXPECT_FLOAT_EQ(GameUtils::DirToQuat(0, 1, 10).z, 100);
  EXPECT_NEAR(GameUtils::JitterDir({1, 0}, 0.5f).Length(), 1, 1e-5);
  // A difference of 0.005 on one axis passes the loose comparison and fails the strict one below.
  EXPECT_TRUE(GameUtils::VectorApproximateEqual({1, 1, 1}, {1.005f, 1, 1}));
  EXPECT_FALSE(GameUtils::VectorEqual({1, 1, 1}, {1.005f, 1, 1}));
}

TEST_F(GameUtilsSceneTest, ScaleAlongACurve) {
  GameObject* node = Node("item");
  // The node has no component to run the animation on yet, so the call logs and returns false. Any
  // component will do, as the button added next shows.
  EXPECT_FALSE(GameUtils::DoScaleByCurve(*node, 1, nullptr, {2, 2, 2}, nullptr));
  EXPECT_TRUE(log_.Contains("DoScaleByCurve needs a component on item"));
  node->AddComponent<engine::Button>();
  int64_t calledAt = -1;
  GameUtils::DoScaleByCurve(*node, 0.5f, [](float t) { return t * t; }, {3, 3, 1},
                            [&](GameObject&) { calledAt = engine::Time::FrameCount(); });
  EXPECT_EQ(node->transform().LocalScale(), (Vector3{1, 1, 1})) << "curve(0)";
  // 16 frames covering 0.25 seconds make a step of 1/64 second, which binary floating point holds
  // exactly. The full 0.5 seconds is therefore 32 frames, and the callback is expected on exactly
  // that frame.
  const int64_t start = engine::Time::FrameCount();
  Frames(16);  // time 0.25 of 0.5: curve(0.5) = 0.25 of the way
  EXPECT_FLOAT_EQ(node->transform().LocalScale().x, 1 + 2 * 0.25f);
  Frames(16);
  EXPECT_EQ(node->transform().LocalScale(), (Vector3{3, 3, 1}));
  EXPECT_EQ(calledAt, start + 32);
  // With no duration neither a curve nor a callback is needed, and no frame has to pass.
  GameUtils::DoScaleByCurve(*node, 0, nullptr, {5, 5, 5}, nullptr);
  EXPECT_EQ(node->transform().LocalScale(), (Vector3{5, 5, 5})) << "a duration of 0 ends at once";
}

// --- pictures by address -----------------------------------------------------------------------

std::string Fixture(const char* name) {
  // Binary mode keeps newline translation from altering the picture's bytes. A file that cannot be
  // opened yields an empty string, not an error.
  std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/tests/foundation/toolbox/fixtures/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs the picture downloads against a local server and tells the results apart by width: red is 4
// wide, blue is 2. Slow routes hold their reply until the test releases it, so a test decides the
// order in which replies arrive.
class PictureByAddressTest : public GameUtilsSceneTest {
 protected:
  // The server is built before owner and image get their values. That works because Routes only
  // registers handlers and touches neither.
  PictureByAddressTest() : server([this](httplib::Server& s) { Routes(s); }) {
    owner = Node("owner")->AddComponent<engine::Button>();
    image = engine::RectTransform::CreateObject("photo").gameObject().AddComponent<engine::Image>();
  }
  // "/red.png" (4 wide), "/blue.png" (2 wide), their "/slow/" forms that wait for the server's Release,
  // and "/missing.png" (404).
  void Routes(httplib::Server& s) {
    for (auto [name, file] : {std::pair{"red", "red_4x2.png"}, std::pair{"blue", "blue_2x3.png"}}) {
      for (bool slow : {false, true}) {
        const std::string path = std::string(slow ? "/slow/" : "/") + name + ".png";
        // The file name and the slow flag are captured by value, since the handler outlives both
        // loops.
        s.Get(path, [this, file, slow](const httplib::Request&, httplib::Response& r) {
          // Counted before any wait, so a request that is being held already shows in the count.
          ++hits;
          // A handler must wait on the server that received its request, because a release on
          // another one would not let it go. Tests with their own server name it in current;
          // otherwise the member is used.
          if (slow) (current ? current : &server)->WaitForRelease();
          r.set_content(Fixture(file), "image/png");
        });
      }
    }
    s.Get("/missing.png", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
  }
  // 0 stands for no override sprite.
  int ShownWidth() const {
    const std::shared_ptr<engine::Sprite>& s = image->OverrideSprite();
    return s ? static_cast<int>(s->Size().x) : 0;
  }
  bool Pump(const std::function<bool()>& done) { return testing_support::PumpUntil(Eng(), done); }

  // Atomic because handlers run on the server's threads while the test reads it. Declared before
  // server, it is also destroyed after it, so a late handler still finds it alive.
  std::atomic<int> hits{0};  // picture requests answered or being answered
  testing_support::LoopbackHttp* current = nullptr;
  testing_support::LoopbackHttp server;
  engine::Button* owner = nullptr;
  engine::Image* image = nullptr;
};

TEST_F(PictureByAddressTest, OnlyTheNewerOfTwoQuickRequestsShows) {
  struct Case {
    const char* what;
    const char* first;
    const char* second;
  };
  for (Case c : {Case{"the first reply comes last", "/slow/red.png", "/blue.png"},
                 Case{"the first reply comes first", "/red.png", "/slow/blue.png"}}) {
    SCOPED_TRACE(c.what);
    // A new server for each case starts with its slow replies still held.
    testing_support::LoopbackHttp local([this](httplib::Server& s) { Routes(s); });
    // Set before the first request, because the slow handler reads it from a server thread.
    current = &local;
    image->SetOverrideSprite(nullptr);
    hits = 0;
    GameUtils::OverrideSpriteByURL(owner, image, local.Url(c.first), false);
    GameUtils::OverrideSpriteByURL(owner, image, local.Url(c.second), false);
    // Two hits show that both requests arrived; a single one in flight shows that the quick reply
    // has been taken in while the slow one is still held.
    ASSERT_TRUE(Pump([&] { return hits == 2 && engine::Http::Get().InFlight() == 1; })) << "the quick reply is in";
    // In the first case the outdated picture arrives now, after the newer one, and must not
    // replace it.
    local.Release();
    ASSERT_TRUE(Pump([&] { return engine::Http::Get().InFlight() == 0; }));
    // Extra frames give a wrongly accepted reply time to show itself.
    Frames(5);
    EXPECT_EQ(ShownWidth(), 2) << "the second address's picture";
    // Reset while local still exists, so that no handler is left with a pointer to a destroyed
    // server.
    current = nullptr;
  }
}

TEST_F(PictureByAddressTest, ANewDownloadStopsOnlyTheOwnersEarlierPictureDownload) {
  engine::Image* other = Node("other")->AddComponent<engine::Image>();
  int ticks = 0;
  // A static function, not a capturing lambda: the coroutine keeps its own copy of the pointer
  // parameter, while captures would live in a lambda object that may be gone when it resumes.
  struct Ticker {
    static engine::Routine Run(int* ticks) {
      for (;;) {
        ++*ticks;
        co_await engine::NextFrame{};
      }
    }
  };
  owner->StartRoutine(Ticker::Run(&ticks));
  GameUtils::OverrideSpriteByURL(owner, image, server.Url("/red.png"), false);
  // Same owner but another image: the earlier download is stopped because of the owner, even
  // though its target differs.
  GameUtils::OverrideSpriteByURL(owner, other, server.Url("/blue.png"), false);
  ASSERT_TRUE(Pump([&] { return other->OverrideSprite() != nullptr; }));
  // Leaves time for the red picture to appear if its download were still running.
  Frames(30);
  EXPECT_EQ(image->OverrideSprite(), nullptr) << "the first image's download was stopped";
  const int seen = ticks;
  Frames(2);
  EXPECT_EQ(ticks, seen + 2) << "the owner's other routines go on";
}

TEST_F(PictureByAddressTest, CacheFailuresAndRefusedAddresses) {
  // The last argument asks for caching, so this download fills the cache for the next request.
  GameUtils::OverrideSpriteByURL(owner, image, server.Url("/red.png"), true);
  ASSERT_TRUE(Pump([&] { return ShownWidth() == 4; }));
  const int sent = hits;
  engine::Image* again = Node("again")->AddComponent<engine::Image>();
  GameUtils::OverrideSpriteByURL(owner, again, server.Url("/red.png"), true);
  // No frame runs between the call and this check, so the sprite cannot have come from a download.
  // Comparing the pointers shows that both images share one sprite.
  EXPECT_EQ(again->OverrideSprite(), image->OverrideSprite()) << "cached: shown at once";
  GameUtils::OverrideSpriteByURL(owner, again, server.Url("/red.png"), false);
  ASSERT_TRUE(Pump([&] { return hits > sent; })) << "without the flag every request downloads";

  GameUtils::OverrideSpriteByURL(owner, image, server.Url("/missing.png"), false);
  ASSERT_TRUE(Pump([&] { return log_.Contains("picture download failed: HTTP 404"); }));
  EXPECT_EQ(ShownWidth(), 4) << "the picture stays as it was";

  log_.Clear();
  // Refused within the call itself, before a frame runs, whereas the local server's addresses are
  // accepted.
  GameUtils::OverrideSpriteByURL(owner, image, "http://example.com/a.png", false);
  EXPECT_TRUE(log_.Contains("picture address refused"));
  GameUtils::OverrideSpriteByURL(owner, image, "Sprites/Common/close", false);
  EXPECT_EQ(image->OverrideSprite()->name, "close") << "a resource path shows at once";
  // An empty address leaves the current picture in place.
  GameUtils::OverrideSpriteByURL(owner, image, "", false);
  EXPECT_EQ(image->OverrideSprite()->name, "close");

  GameUtils::OverrideSpriteByURL(owner, image, server.Url("/blue.png"), false);
  // Drops the image's claim on the download just started. The request may still finish, so the
  // test waits until nothing is in flight before it checks that the picture did not change.
  GameUtils::ClearImageMap(image);
  ASSERT_TRUE(Pump([&] { return engine::Http::Get().InFlight() == 0; }));
  Frames(5);
  EXPECT_EQ(image->OverrideSprite()->name, "close") << "a forgotten download is not shown";
  owner->gameObject().SetActive(false);
  // Taken when the earlier requests have ended, so a rise could only come from the call below.
  const int before = hits;
  GameUtils::OverrideSpriteByURL(owner, image, server.Url("/blue.png"), false);
  Frames(10);
  EXPECT_EQ(hits, before) << "an inactive owner downloads nothing";
}

TEST_F(PictureByAddressTest, SpritesOverTexturesAndResourcePaths) {
  EXPECT_EQ(GameUtils::CreateSprite(nullptr), nullptr);
  auto sliced = GameUtils::CreateSprite(engine::Texture::Solid(8, 8, 0xffffffff), {1, 2, 3, 4});
  EXPECT_TRUE(sliced->HasBorder());
  EXPECT_EQ(sliced->pixelsPerUnit, 100);
  GameUtils::SetResourceByPath(image, "Sprites/Common/close", true);
  ASSERT_NE(image->GetSprite(), nullptr);
  // The true flag also resizes the rectangle to the sprite's own size.
  EXPECT_EQ(dynamic_cast<engine::RectTransform&>(image->transform()).SizeDelta(), image->GetSprite()->Size());
  // An empty path and a null image must both be tolerated; getting through these two calls is the
  // whole check.
  GameUtils::SetResourceByPath(image, "", true);
  GameUtils::SetResourceByPath(nullptr, "Sprites/Common/close", true);
}

}  // namespace
