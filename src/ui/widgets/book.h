// Book: a two-page spread of sprites that turns a page with a curl. The turning page folds along a
// line that follows its corner: one mask cuts the resting face, another reveals the page underneath,
// and the flap shows the back of the page. The book works in the plane of its panel and may itself be
// rotated (every angle it sets carries its own z rotation). AutoFlip turns pages along an arc.
#pragma once

namespace engine {
class Fields;
}  // namespace engine

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "ui/widgets/multicast.h"

enum class FlipMode { RightToLeft = 0, LeftToRight = 1 };

class Book : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  // Scene
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> BookPanel;
  std::shared_ptr<engine::Sprite> background;
  std::vector<std::shared_ptr<engine::Sprite>> bookPages;
  bool interactable = true;
  bool enableShadowEffect = true;
  bool FlippedFadeout = false;
  int currentPage = 0;
  engine::Ref<engine::Image> ClippingPlane, NextPageClip, Shadow, ShadowLTR, Left, Right, LeftNext, RightNext;
  widgets::Multicast<> OnFlip;

  // Layout
  void Initialize();
  void UpdateSprites();
  // The page, or background outside the array.
  std::shared_ptr<engine::Sprite> GetBookPage(int index) const;
  int TotalPageCount() const { return static_cast<int>(bookPages.size()); }
  engine::Vector2 EndBottomLeft() const { return ebl; }
  engine::Vector2 EndBottomRight() const { return ebr; }
  float Height() const { return BookPanel ? BookPanel->Size().y : 0; }
  float GetBookEularZ() const { return transform().Rotation(); }

  // Turning (points in the panel's plane)
  void DragRightPageToPoint(engine::Vector2 point);
  void DragLeftPageToPoint(engine::Vector2 point);
  void UpdateBookRTLToPoint(engine::Vector2 point);
  void UpdateBookLTRToPoint(engine::Vector2 point);
  void ReleasePage();
  void TweenForward();
  void TweenBack();
  void Flip();
  void SetFadeOut(float alpha, int range);

  // Pointer handlers for the page areas
  void OnMouseDragRightPage();
  void OnMouseDragLeftPage();
  void OnMouseRelease();

  // Geometry, for tests and the auto-flipper
  engine::Vector2 transformPoint(engine::Vector3 world) const;
  engine::Vector2 Corner() const { return c; }
  engine::Vector2 Follow() const { return f; }
  bool IsDragging() const { return pageDragging; }
  FlipMode Mode() const { return mode; }
  float Radius1() const { return radius1; }
  float Radius2() const { return radius2; }
  engine::Vector2 BindingBottom() const { return sb; }
  engine::Vector2 BindingTop() const { return st; }
  engine::Vector2 Calc_C_Position(engine::Vector2 p);
  // The fold angle in degrees (without the book's rotation) and the fold's point on the binding line.
  float Calc_T0_T1_Angle(engine::Vector2 corner, engine::Vector2 bookCorner, engine::Vector2& t1) const;
  engine::RoutineHandle CurrentTween() const { return currentTween; }

  void OnStart() override { Initialize(); }
  void OnUpdate() override;

 private:
  static engine::Routine TweenTo(engine::Ref<Book> self, engine::Vector2 to, float duration, std::function<void()> onFinish);
  void PlaceAt(engine::Transform& t, engine::Vector2 bookPoint) const;
  void Rotate(engine::Transform& t, float degrees) const;
  void Reparent(engine::Image* image, engine::RectTransform* parent) const;
  engine::Vector2 PointerBookPoint() const;
  static float normalizeT1X(float t1, engine::Vector2 corner, engine::Vector2 sb);

  float radius1 = 0, radius2 = 0;
  engine::Vector2 sb, st, ebr, ebl, c, f;
  bool pageDragging = false;
  FlipMode mode = FlipMode::RightToLeft;
  std::array<engine::Ref<engine::CanvasGroup>, 2> fadeoutGroup;
  engine::RoutineHandle currentTween;
};

// Turns its book's pages by moving the corner along an arc, one page or all of them.
class AutoFlip : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  FlipMode Mode = FlipMode::RightToLeft;
  float PageFlipTime = 1;
  float TimeBetweenPages = 1;
  float DelayBeforeStarting = 0;
  bool AutoStartFlip = true;
  engine::Ref<Book> ControledBook;
  int AnimationFramesCount = 40;
  bool isFlipping = false;

  void FlipRightPage();
  void FlipLeftPage();
  void StartFlipping();
  void PageFlipped() { isFlipping = false; }

  void OnStart() override;
  void OnDestroyed() override;

 private:
  struct Arc {
    float frameTime, xc, xl, h, dx;
    float Y(float x) const { return -h * ((x - xc) / xl) * ((x - xc) / xl); }
  };
  Arc ComputeArc() const;
  static engine::Routine FlipRTL(engine::Ref<AutoFlip> self);
  static engine::Routine FlipLTR(engine::Ref<AutoFlip> self);
  static engine::Routine FlipToEnd(engine::Ref<AutoFlip> self);

  int flipListener_ = 0;
};

// A page area of the book: a press starts a turn from that side, a release lets the page go.
class BookDragArea : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void VisitFields(engine::Fields& fields) override;
  engine::Ref<Book> book;
  bool rightPage = true;
  void OnPointerDown(engine::PointerEventData&) override;
  void OnPointerUp(engine::PointerEventData&) override;
};
