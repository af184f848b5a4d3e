// World space: the scroll view's rubber band, spring, inertia and moves; colliders picked by point;
// splines measured by arc length and drawn between their clip ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/world/frame_renderer.h"
#include "engine/ui/camera.h"
#include "engine/world/box_collider_2d.h"
#include "engine/world/scroll_rect_2d.h"
#include "engine/world/spline_renderer.h"
#include "support/engine_fixture.h"

namespace {

using engine::BoxCollider2D;
using engine::GameObject;
using engine::PointerEventData;
using engine::ScrollRect2D;
using engine::Vector2;
using engine::Vector3;

// A camera of half height 9.6 over a 1080x1920 screen (a view 10.8 wide), content 40 wide and as
// tall as the view: x may go from -14.6 to 14.6, y stays 0.
class ScrollTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    GameObject* cam = GameObject::Create("Camera");
    camera = cam->AddComponent<engine::Camera>();
    content = GameObject::Create("Content");
    GameObject* bounds = GameObject::Create("bg_group", content);
    bounds->AddComponent<BoxCollider2D>()->SetSize({40, 19.2f});
    scroll = GameObject::Create("Scroll")->AddComponent<ScrollRect2D>();
    scroll->Init(&content->transform(), camera);
    scroll->OnScroll = [this](Vector3) { ++scrolled; };
  }
  float X() const { return content->transform().LocalPosition().x; }
  // Screen pixels for a world x offset (100 px a unit).
  PointerEventData At(float worldX) {
    PointerEventData d;
    d.position = {540 + worldX * 100, 960};
    return d;
  }
  void Drag(float from, float to, int frames) {
    scroll->OnBeginDrag(At(from));
    for (int i = 1; i <= frames; ++i) {
      scroll->OnDrag(At(from + (to - from) * i / frames));
      Frames(1);
    }
    scroll->OnEndDrag(At(to));
  }

  engine::Camera* camera = nullptr;
  GameObject* content = nullptr;
  ScrollRect2D* scroll = nullptr;
  int scrolled = 0;
};

TEST(ScrollMath, RubberBandAndSmoothingStep) {
  EXPECT_NEAR(ScrollRect2D::RubberDelta(10, 0.3f), 0.284f, 0.001f);
  EXPECT_NEAR(ScrollRect2D::RubberDelta(-10, 0.3f), -0.284f, 0.001f);
  EXPECT_EQ(ScrollRect2D::RubberDelta(0, 0.3f), 0);
  EXPECT_EQ(ScrollRect2D::RubberDelta(5, 0), 0);
  // Towards a target from either side: never past it.
  for (float from : {-3.f, 7.f}) {
    float x = from, speed = 0;
    for (int i = 0; i < 400; ++i) {
      x = ScrollRect2D::SmoothStep(x, 2, speed, 0.5f, INFINITY, 1.f / 64);
      EXPECT_TRUE(from < 2 ? x <= 2 : x >= 2) << x;
    }
    EXPECT_NEAR(x, 2, 1e-4f);
  }
  // A step that would pass the target stops on it, with no speed left.
  float speed = 100;
  EXPECT_EQ(ScrollRect2D::SmoothStep(0, 1, speed, 0.5f, INFINITY, 0.1f), 1);
  EXPECT_EQ(speed, 0);
  speed = -100;
  EXPECT_EQ(ScrollRect2D::SmoothStep(1, 0, speed, 0.5f, INFINITY, 0.1f), 0);
  EXPECT_EQ(speed, 0);
}

TEST_F(ScrollTest, DragPastTheEndStretchesThenSpringsBack) {
  scroll->ScrollTo({14.6f, 0, 0}, true);
  scroll->OnBeginDrag(At(0));
  scroll->OnDrag(At(10));  // 10 units past the bound
  EXPECT_NEAR(X(), 14.6f + 0.284f, 0.002f);
  scroll->OnEndDrag(At(10));
  scroll->ScrollTo({0, 0, 0}, false);
  Frames(1);
  // The spring's target replaces the pending move.
  ASSERT_TRUE(scroll->TargetPosition().has_value());
  EXPECT_NEAR(scroll->TargetPosition()->x, 14.6f, 0.001f);
  Frames(40);
  EXPECT_NEAR(X(), 14.6f, 0.001f);
  EXPECT_FALSE(scroll->TargetPosition().has_value());
}

TEST_F(ScrollTest, InertiaDecaysByItsRatePerSecondAndStopsBelowOne) {
  Drag(0, -4, 8);
  float v0 = scroll->Velocity().x;
  ASSERT_LT(v0, -5);
  Frames(64);
  float v1 = scroll->Velocity().x;
  EXPECT_NEAR(v1 / v0, 0.135f, 0.002f);
  Frames(64 * 5);
  EXPECT_EQ(scroll->Velocity().x, 0);
  float rest = X();
  Frames(10);
  EXPECT_EQ(X(), rest);
}

TEST_F(ScrollTest, MovesAndTheirLimits) {
  // A smooth move that differs only in y ends at once, on the target.
  scroll->ScrollTo({0, 3, 0}, false);
  Frames(1);
  EXPECT_EQ(content->transform().LocalPosition().y, 3);
  EXPECT_FALSE(scroll->TargetPosition().has_value());
  // An immediate move is pulled back within the bounds.
  scroll->ScrollTo({50, 0, 0}, true);
  EXPECT_NEAR(X(), 14.6f, 0.001f);
  // A smooth one eases there and snaps once within 0.005.
  scroll->ScrollTo({-5, 0, 0}, false);
  Frames(64 * 3);
  EXPECT_FALSE(scroll->TargetPosition().has_value());
  EXPECT_NEAR(X(), -5, 0.01f);
  // OnScroll comes after every placing, even one that moves nothing.
  int before = scrolled;
  scroll->ScrollTo({-5, 0, 0}, true);
  EXPECT_EQ(scrolled, before + 1);
}

TEST_F(ScrollTest, AnAxisTurnedOffStays) {
  scroll->Horizontal = false;
  scroll->ScrollTo({3, 0, 0}, true);
  Drag(0, 2, 4);
  EXPECT_EQ(X(), 0);
  scroll->Horizontal = true;
  scroll->Vertical = false;
  scroll->OnBeginDrag(At(0));
  PointerEventData up = At(1);
  up.position.y += 200;
  scroll->OnDrag(up);
  EXPECT_EQ(content->transform().LocalPosition().y, 0);
  EXPECT_NEAR(X(), 1, 0.001f);
}

TEST_F(ScrollTest, RunsOnRealTimeWhileTheGameIsPausedAndNotWhileDisabled) {
  engine::Time::SetTimeScale(0);
  scroll->ScrollTo({-5, 0, 0}, false);
  Frames(64 * 3);
  EXPECT_NEAR(X(), -5, 0.01f);
  engine::Time::SetTimeScale(1);
  scroll->EnableDragging = false;
  scroll->ScrollTo({5, 0, 0}, false);
  Frames(64);
  EXPECT_NEAR(X(), -5, 0.01f);
  Drag(0, 3, 3);
  EXPECT_NEAR(X(), -5, 0.01f);
  scroll->ScrollTo({5, 0, 0}, true);  // an immediate move still takes effect
  EXPECT_NEAR(X(), 5, 0.001f);
}

using PickTest = testing_support::EngineTest;

TEST_F(PickTest, TopmostColliderHoldingThePointWithTheBackdropLast) {
  GameObject* map = GameObject::Create("map");
  GameObject* point = GameObject::Create("point", map);
  point->transform().SetLocalPosition({2, 0, 0});
  point->AddComponent<BoxCollider2D>();
  GameObject* backdrop = GameObject::Create("bg_group", map);  // later in the tree, still last
  backdrop->AddComponent<BoxCollider2D>()->SetSize({100, 20});
  GameObject* over = GameObject::Create("over", map);
  over->transform().SetLocalPosition({2.3f, 0, 0});
  over->AddComponent<BoxCollider2D>();

  engine::Scene& scene = Eng().GetScene();
  EXPECT_EQ(&engine::Physics2D::OverlapPoint(scene, {2.45f, 0})->gameObject(), over);
  EXPECT_EQ(&engine::Physics2D::OverlapPoint(scene, {1.7f, 0.2f})->gameObject(), point);
  EXPECT_EQ(&engine::Physics2D::OverlapPoint(scene, {-20, 0})->gameObject(), backdrop);
  EXPECT_EQ(engine::Physics2D::OverlapPoint(scene, {0, 50}), nullptr);
  over->SetActive(false);
  EXPECT_EQ(&engine::Physics2D::OverlapPoint(scene, {2.45f, 0})->gameObject(), point);
  // A scaled, moved box picks by its world extent.
  map->transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(&engine::Physics2D::OverlapPoint(scene, {4.9f, 0.9f})->gameObject(), point);
  EXPECT_EQ(point->GetComponent<BoxCollider2D>()->WorldBounds(), engine::Rect::MinMax(3, -1, 5, 1));
}

using SplineTest = testing_support::EngineTest;

TEST_F(SplineTest, ArcLengthPositionsClipRangeAndFollower) {
  GameObject* path = GameObject::Create("path");
  path->transform().SetLocalPosition({10, 0, 0});
  auto* spline = path->AddComponent<engine::Spline>();
  spline->SetPoints({{0, 0}, {4, 0}, {10, 0}});
  EXPECT_NEAR(spline->Length(), 10, 0.01f);
  EXPECT_NEAR(spline->LocalPointAt(0.4f).x, 4, 0.02f);  // by length, not by control point
  EXPECT_NEAR(spline->WorldPointAt(1).x, 20, 0.001f);
  EXPECT_NEAR(spline->NearestPercent({7, 1}), 0.7f, 0.01f);

  auto* stroke = path->AddComponent<engine::SplineRenderer>();
  stroke->SetClipRange(0, 0);
  engine::WorldMesh mesh;
  EXPECT_FALSE(stroke->Mesh(mesh));
  stroke->SetClipRange(0, 0.5f);
  ASSERT_TRUE(stroke->Mesh(mesh));
  float maxX = -1;
  for (Vector2 p : mesh.positions) maxX = std::max(maxX, p.x);
  EXPECT_NEAR(maxX, 5, 0.01f);
  for (Vector2 uv : mesh.uvs) EXPECT_TRUE(uv.x >= -1e-4f && uv.x <= 1 + 1e-4f);

  GameObject* marker = GameObject::Create("marker");
  auto* follower = marker->AddComponent<engine::SplineFollower>();
  follower->SetSpline(spline);
  follower->SetPercent(0.25f, false);
  EXPECT_NEAR(marker->transform().Position().x, 12.5f, 0.02f);
  follower->SetPercent(3);
  EXPECT_EQ(follower->Percent(), 1);
}

}  // namespace

namespace {

TEST_F(SplineTest, TexturedStrokeIsDrawnOnlyUpToItsClipEnd) {
  engine::GameObject* cam = engine::GameObject::Create("Camera");
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(1);
  engine::GameObject* path = engine::GameObject::Create("path");
  auto* spline = path->AddComponent<engine::Spline>();
  // Longer than the view and cut into many tiles: every texture coordinate must stay inside the
  // texture, or the software renderer drops the whole stroke.
  spline->SetPoints({{-0.5f, -0.2f}, {0, 0.1f}, {0.5f, -0.2f}, {1.5f, 0}, {3, 0.2f}});
  auto* stroke = path->AddComponent<engine::SplineRenderer>();
  stroke->SetTileLength(0.13f);
  auto sprite = engine::Sprite::FromTexture(engine::Texture::Solid(8, 8, 0xFF0000FF));
  stroke->SetSprite(sprite);
  stroke->SetWidth(0.2f);
  stroke->SetClipRange(0, 0.6f);
  engine::OffscreenRenderer target(108, 192);
  engine::FrameRenderer::RenderFrame(Eng().GetScene(), target);
  auto at = [&](float wx, float wy) {  // world point to the target's pixel
    return target.PixelAt(static_cast<int>(54 + wx * 96), static_cast<int>(96 - wy * 96));
  };
  const engine::Vector2 drawn = spline->LocalPointAt(0.1f), hidden = {0.5f, 0.3f};
  EXPECT_EQ(at(drawn.x, drawn.y) & 0xFFFFFF, 0x0000FFu);
  EXPECT_NE(at(hidden.x, hidden.y) & 0xFFFFFF, 0x0000FFu);
}

}  // namespace
