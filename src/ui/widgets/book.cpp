/*
 * Turns pages by moving one corner of a page and deriving the fold from it. Initialize measures
 * the panel first; a Drag call then deals out the sprites, the matching Update call places masks
 * and flap for each new point, and ReleasePage tweens the page back or forward. Only the forward
 * tween ends in Flip, which changes currentPage and raises OnFlip. Between these calls the turn
 * lives in mode, f (the point last asked for) and c (the corner after clamping). AutoFlip feeds
 * the same calls with points on a parabola, BookDragArea with presses and releases.
 */
#include "ui/widgets/book.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/input.h"

namespace {

constexpr float kRad2Deg = engine::math::kRad2Deg;

}  // namespace

engine::Vector2 Book::transformPoint(engine::Vector3 world) const {
  return BookPanel ? BookPanel->InverseTransformPoint(world).XY() : world.XY();
}

// Keeps the transform's own z, so that moving an image within the book's plane leaves its depth
// alone.
void Book::PlaceAt(engine::Transform& t, engine::Vector2 bookPoint) const {
  engine::Vector3 world = BookPanel->TransformPoint(engine::Vector3(bookPoint));
  t.SetPosition({world.x, world.y, t.Position().z});
}

void Book::Rotate(engine::Transform& t, float degrees) const { t.SetRotation(degrees + GetBookEularZ()); }

void Book::Reparent(engine::Image* image, engine::RectTransform* parent) const {
  if (image && parent) image->gameObject().SetParent(&parent->gameObject(), true);
}

void Book::Initialize() {
  if (!BookPanel) return;
  float rotation = transform().LocalRotation();
  // The extents below are plain x and y differences of world corners, which match the panel's
  // sides only while it is not tilted. The rotation is put back at the end.
  transform().SetLocalRotation(0);
  float s = canvas ? canvas->ScaleFactor() : 1;
  engine::Vector3 corners[4];
  BookPanel->GetWorldCorners(corners);  // bottom-left, top-left, top-right, bottom-right
  float hh = std::fabs(corners[0].y - corners[2].y);
  float hw = std::fabs(corners[0].x - corners[2].x) / 2;
  if (Left) Left->gameObject().SetActive(false);
  if (Right) Right->gameObject().SetActive(false);
  UpdateSprites();
  // The panel's position is taken as its centre: half the height below it lies the foot of the
  // spine, and half the width to either side of that the outer bottom corners.
  engine::Vector3 p = BookPanel->Position();
  sb = transformPoint(p + engine::Vector3{0, -hh / 2, 0});
  ebr = transformPoint(p + engine::Vector3{hw, -hh / 2, 0});
  ebl = transformPoint(p + engine::Vector3{-hw, -hh / 2, 0});
  st = transformPoint(p + engine::Vector3{0, hh / 2, 0});
  radius1 = engine::Vector2::Distance(sb, ebr);
  // Half the panel's width, less half a unit at canvas scale: a width of 800 gives 399.5 at scale
  // 1 and 399.75 at scale 2. With the height it makes radius2, the page's diagonal.
  float pw = (BookPanel->Size().x * s - 1) / 2 / s;
  float ph = BookPanel->Size().y;
  radius2 = std::sqrt(pw * pw + ph * ph);
  auto size = [](engine::Image* image, engine::Vector2 v) {
    if (image)
      if (auto* r = image->GetRectTransform()) r->SetSizeDelta(v);
  };
  size(ClippingPlane.Get(), {2 * pw, ph + 2 * pw});
  for (engine::Image* image : {NextPageClip.Get(), Shadow.Get(), ShadowLTR.Get()}) size(image, {pw, ph + 0.6f * pw});
  transform().SetLocalRotation(rotation);
}

std::shared_ptr<engine::Sprite> Book::GetBookPage(int index) const {
  return index >= 0 && index < TotalPageCount() ? bookPages[index] : background;
}

void Book::UpdateSprites() {
  int n = TotalPageCount();
  // currentPage is the index of the right-hand page, and the left one is the page before it. With
  // 4 pages, 0 shows background and page 0, 2 shows pages 1 and 2, and 4 shows page 3 and
  // background.
  if (LeftNext) LeftNext->SetSprite(currentPage > 0 && currentPage <= n ? bookPages[currentPage - 1] : background);
  if (RightNext) RightNext->SetSprite(currentPage >= 0 && currentPage < n ? bookPages[currentPage] : background);
}

void Book::DragRightPageToPoint(engine::Vector2 point) {
  int n = TotalPageCount();
  // UpdateBookRTLToPoint uses these images without checking them, so a turn must not start unless
  // all are there. The shadows are optional.
  if (currentPage >= n || !Left || !Right || !LeftNext || !RightNext || !ClippingPlane || !NextPageClip) return;
  mode = FlipMode::RightToLeft;
  pageDragging = true;
  f = point;
  NextPageClip->GetRectTransform()->SetPivot({0, 0.12f});
  ClippingPlane->GetRectTransform()->SetPivot({1, 0.35f});
  Left->gameObject().SetActive(true);
  Left->GetRectTransform()->SetPivot({0, 0});
  Left->transform().SetPosition(RightNext->transform().Position());
  Rotate(Left->transform(), 0);
  // Left stands in for the resting right page while Right becomes the flap. From currentPage 2 of
  // 6, Left shows page 2, Right its back, page 3, and RightNext page 4 underneath. LeftNext keeps
  // page 1.
  Left->SetSprite(GetBookPage(currentPage));
  Left->gameObject().SetAsFirstSibling();
  Right->gameObject().SetActive(true);
  Right->transform().SetPosition(RightNext->transform().Position());
  Rotate(Right->transform(), 0);
  Right->SetSprite(currentPage < n - 1 ? bookPages[currentPage + 1] : background);
  RightNext->SetSprite(currentPage < n - 2 ? bookPages[currentPage + 2] : background);
  LeftNext->gameObject().SetAsFirstSibling();
  if (Shadow && enableShadowEffect) Shadow->gameObject().SetActive(true);
  UpdateBookRTLToPoint(f);
}

void Book::DragLeftPageToPoint(engine::Vector2 point) {
  if (currentPage < 1 || !Left || !Right || !LeftNext || !RightNext || !ClippingPlane || !NextPageClip) return;
  mode = FlipMode::LeftToRight;
  pageDragging = true;
  f = point;
  NextPageClip->GetRectTransform()->SetPivot({1, 0.12f});
  ClippingPlane->GetRectTransform()->SetPivot({0, 0.35f});
  Right->gameObject().SetActive(true);
  Right->transform().SetPosition(LeftNext->transform().Position());
  // The roles swap here: Right is the resting left page and Left the flap. From currentPage 4,
  // Right shows page 3, Left page 2 and LeftNext page 1. GetBookPage guards the index because an
  // odd page count lets currentPage pass the end: 3 pages finish at 4, and index 3 gives
  // background.
  Right->SetSprite(GetBookPage(currentPage - 1));
  Rotate(Right->transform(), 0);
  Right->gameObject().SetAsFirstSibling();
  Left->gameObject().SetActive(true);
  Left->GetRectTransform()->SetPivot({1, 0});
  Left->transform().SetPosition(LeftNext->transform().Position());
  Rotate(Left->transform(), 0);
  Left->SetSprite(currentPage > 1 ? bookPages[currentPage - 2] : background);
  LeftNext->SetSprite(currentPage > 2 ? bookPages[currentPage - 3] : background);
  RightNext->gameObject().SetAsFirstSibling();
  if (ShadowLTR && enableShadowEffect) ShadowLTR->gameObject().SetActive(true);
  UpdateBookLTRToPoint(f);
}

// Limits the corner to where a bound page can reach: within a page width of the spine's foot, then
// within a page diagonal of its top. With the foot at (0, -300), the top at (0, 300) and radii 400
// and 721, the point (0, -600) passes the first test but is 900 from the top, so it becomes (0,
// -421). The unclamped point stays in f.
engine::Vector2 Book::Calc_C_Position(engine::Vector2 p) {
  f = p;
  float a = std::atan2(p.y - sb.y, p.x - sb.x);
  engine::Vector2 corner = engine::Vector2::Distance(p, sb) < radius1
                               ? p
                               : sb + engine::Vector2{std::cos(a), std::sin(a)} * radius1;
  float a2 = std::atan2(corner.y - st.y, corner.x - st.x);
  if (engine::Vector2::Distance(corner, st) > radius2) corner = st + engine::Vector2{std::cos(a2), std::sin(a2)} * radius2;
  return corner;
}

// Stops the fold at the spine when it would cross to the side away from the book corner.
float Book::normalizeT1X(float t1, engine::Vector2 corner, engine::Vector2 binding) {
  if (t1 > binding.x && binding.x > corner.x) return binding.x;
  if (t1 < binding.x && binding.x < corner.x) return binding.x;
  return t1;
}

// The fold is the perpendicular bisector between the moved corner and its resting place; t0 is
// their midpoint and t1 the fold's crossing with the bottom edge. For a corner at (200, -100) and
// a book corner at (400, -300), t0 is (300, -200), d is (100, -100) and t1 is (200, -300), 200
// away from both. The angle from t0 to t1 is -135.
float Book::Calc_T0_T1_Angle(engine::Vector2 corner, engine::Vector2 bookCorner, engine::Vector2& t1) const {
  engine::Vector2 t0 = (corner + bookCorner) / 2;
  engine::Vector2 d = bookCorner - t0;
  float t1x = t0.x - d.y * std::tan(std::atan2(d.y, d.x));
  t1x = normalizeT1X(t1x, bookCorner, sb);
  t1 = {t1x, sb.y};
  return std::atan2(t1.y - t0.y, t1.x - t0.x) * kRad2Deg;
}

void Book::UpdateBookRTLToPoint(engine::Vector2 point) {
  mode = FlipMode::RightToLeft;
  f = point;
  engine::RectTransform* clip = ClippingPlane->GetRectTransform();
  engine::RectTransform* panel = BookPanel.Get();
  if (Shadow) {
    Reparent(Shadow.Get(), clip);
    Shadow->transform().SetLocalPosition({0, 0, 0});
    Shadow->transform().SetLocalRotation(0);
  }
  Reparent(Right.Get(), clip);
  // Left and RightNext leave the masks before these move and go back under them afterwards, so the
  // masks' motion does not carry them along. Right can stay under the clip because it is placed
  // after it.
  Reparent(Left.Get(), panel);
  Reparent(RightNext.Get(), panel);
  c = Calc_C_Position(point);
  engine::Vector2 t1;
  float alpha = Calc_T0_T1_Angle(c, ebr, t1);
  // When the corner drops below the bottom edge, t0 lies under t1 and the angle points the other
  // way along the fold. Half a turn brings it back, for example 116.6 to -63.4, so the mask keeps
  // covering the same side.
  if (alpha >= -90) alpha -= 180;
  clip->SetPivot({1, 0.35f});
  Rotate(*clip, alpha + 90);
  PlaceAt(*clip, t1);
  PlaceAt(Right->transform(), c);
  // The flap's bottom edge runs from the corner to t1. A corner at (200, -100) with t1 at (200,
  // -300) gives -90.
  float theta = std::atan2(t1.y - c.y, t1.x - c.x) * kRad2Deg;
  Rotate(Right->transform(), theta);
  Rotate(NextPageClip->transform(), alpha + 90);
  PlaceAt(NextPageClip->transform(), t1);
  Reparent(RightNext.Get(), NextPageClip->GetRectTransform());
  Reparent(Left.Get(), clip);
  Left->gameObject().SetAsFirstSibling();
  if (FlippedFadeout) {
    fadeoutGroup[0] = Right->GetComponent<engine::CanvasGroup>();
    fadeoutGroup[1] = LeftNext->GetComponent<engine::CanvasGroup>();
    // Range 0 writes the flap's group only. The alpha falls as the flap comes down on the left: 1
    // at 90 degrees, 0.5 at 45 and 0 when flat.
    SetFadeOut(std::fabs(theta) / 90, 0);
  }
  if (Shadow) Reparent(Shadow.Get(), Right->GetRectTransform());
}

void Book::UpdateBookLTRToPoint(engine::Vector2 point) {
  mode = FlipMode::LeftToRight;
  f = point;
  engine::RectTransform* clip = ClippingPlane->GetRectTransform();
  engine::RectTransform* panel = BookPanel.Get();
  if (ShadowLTR) {
    Reparent(ShadowLTR.Get(), clip);
    ShadowLTR->transform().SetLocalPosition({0, 0, 0});
    ShadowLTR->transform().SetLocalRotation(0);
  }
  Reparent(Left.Get(), clip);
  Reparent(Right.Get(), panel);
  Reparent(LeftNext.Get(), panel);
  c = Calc_C_Position(point);
  engine::Vector2 t1;
  float alpha = Calc_T0_T1_Angle(c, ebl, t1);
  // The mirror image of the other direction: a corner at (-200, -100) gives -45, which becomes 135
  // and turns the clip by 45.
  if (alpha < 0) alpha += 180;
  Rotate(*clip, alpha - 90);
  PlaceAt(*clip, t1);
  PlaceAt(Left->transform(), c);
  float theta = std::atan2(t1.y - c.y, t1.x - c.x) * kRad2Deg;
  // This flap hangs from its bottom-right corner, with its edge running towards negative x, hence
  // the half turn.
  Rotate(Left->transform(), theta - 180);
  Rotate(NextPageClip->transform(), alpha - 90);
  PlaceAt(NextPageClip->transform(), t1);
  Reparent(LeftNext.Get(), NextPageClip->GetRectTransform());
  Reparent(Right.Get(), clip);
  Right->gameObject().SetAsFirstSibling();
  if (FlippedFadeout) {
    fadeoutGroup[0] = Left->GetComponent<engine::CanvasGroup>();
    fadeoutGroup[1] = RightNext->GetComponent<engine::CanvasGroup>();
    // Here theta runs from 0 at the start to 180 when the flap lies flat on the right, so the
    // alpha goes from 1 to 0.
    SetFadeOut(1 - std::fabs(theta) / 180, 0);
  }
  if (ShadowLTR) Reparent(ShadowLTR.Get(), Left->GetRectTransform());
}

void Book::SetFadeOut(float alpha, int range) {
  for (int i = 0; i < static_cast<int>(fadeoutGroup.size()) && i <= range; ++i)
    if (engine::CanvasGroup* g = fadeoutGroup[i].Get()) g->SetAlpha(alpha);
}

engine::Vector2 Book::PointerBookPoint() const {
  engine::Vector2 screen = engine::Input::Get().MousePosition();
  engine::Canvas* owner = BookPanel ? engine::Canvas::Of(BookPanel->gameObject()) : nullptr;
  engine::Vector3 world = owner ? owner->ScreenToWorldPoint(screen) : engine::Vector3(screen);
  return transformPoint(world);
}

void Book::OnUpdate() {
  if (!pageDragging || !interactable) return;
  float t = std::min(1.f, engine::Time::DeltaTime() * 10);
  // Each frame covers a share of the distance left from f, which the update then moves on: a fifth
  // at 0.02 seconds. From 0.1 seconds up the share is capped at 1, so the page cannot overshoot
  // the pointer.
  engine::Vector2 target = engine::Vector2::Lerp(f, PointerBookPoint(), t);
  if (mode == FlipMode::RightToLeft)
    UpdateBookRTLToPoint(target);
  else
    UpdateBookLTRToPoint(target);
}

void Book::OnMouseDragRightPage() {
  if (interactable) DragRightPageToPoint(PointerBookPoint());
}

void Book::OnMouseDragLeftPage() {
  if (interactable) DragLeftPageToPoint(PointerBookPoint());
}

void Book::OnMouseRelease() {
  if (interactable) ReleasePage();
}

void Book::ReleasePage() {
  if (!pageDragging) return;
  // Cleared before the tween starts, so OnUpdate no longer pulls the page towards the pointer; a
  // second release returns above.
  pageDragging = false;
  float dl = engine::Vector2::Distance(c, ebl), dr = engine::Vector2::Distance(c, ebr);
  // The page falls to the nearer bottom corner, and a tie completes the turn. Turning right to
  // left with corners at x = -400 and 400, a corner released at x = 100 on the bottom edge is 300
  // from the right and 500 from the left, so it goes back.
  if ((mode == FlipMode::RightToLeft && dr < dl) || (mode == FlipMode::LeftToRight && dr > dl))
    TweenBack();
  else
    TweenForward();
}

void Book::TweenForward() {
  engine::Ref<Book> self = this;
  currentTween = StartRoutine(TweenTo(this, mode == FlipMode::RightToLeft ? ebl : ebr, 0.15f, [self] {
                                if (Book* b = self.Get()) b->Flip();
                              }).Named("Book.TweenForward"));
}

void Book::TweenBack() {
  engine::Ref<Book> self = this;
  currentTween = StartRoutine(TweenTo(this, mode == FlipMode::RightToLeft ? ebr : ebl, 0.15f, [self] {
                                Book* b = self.Get();
                                if (!b) return;
                                // The Drag call had already put later or earlier pages on the
                                // resting images; with currentPage unchanged, this restores the
                                // spread.
                                b->UpdateSprites();
                                engine::RectTransform* panel = b->BookPanel.Get();
                                if (b->mode == FlipMode::RightToLeft) {
                                  b->Reparent(b->RightNext.Get(), panel);
                                  b->Reparent(b->Right.Get(), panel);
                                } else {
                                  b->Reparent(b->LeftNext.Get(), panel);
                                  b->Reparent(b->Left.Get(), panel);
                                }
                                b->Left->gameObject().SetActive(false);
                                b->Right->gameObject().SetActive(false);
                                b->pageDragging = false;
                              }).Named("Book.TweenBack"));
}

engine::Routine Book::TweenTo(engine::Ref<Book> self, engine::Vector2 to, float duration, std::function<void()> onFinish) {
  // In float, as the page steps were tuned: 0.15 / 0.025 is 6 steps (in double it would be 5).
  int steps = static_cast<int>(duration / 0.025f);
  // The stride is measured from f, since each step below adds to f, which the update sets again.
  engine::Vector2 d = steps > 0 && self ? (to - self->f) / static_cast<float>(steps) : engine::Vector2{};
  // One step fewer than the division: for 0.15 seconds, five moves of a sixth each, and onFinish
  // replaces the last one by setting the resting layout. The book is looked up again after each
  // wait because it may be gone by then.
  for (int i = 0; i < steps - 1; ++i) {
    Book* b = self.Get();
    if (!b) co_return;
    if (b->mode == FlipMode::RightToLeft)
      b->UpdateBookRTLToPoint(b->f + d);
    else
      b->UpdateBookLTRToPoint(b->f + d);
    co_await engine::WaitSeconds{0.025};
  }
  if (self && onFinish) onFinish();
}

void Book::Flip() {
  // The page number must change before UpdateSprites, which picks both resting pages from it.
  currentPage += mode == FlipMode::RightToLeft ? 2 : -2;
  for (auto& g : fadeoutGroup)
    if (engine::CanvasGroup* group = g.Get()) group->SetAlpha(0);
  engine::RectTransform* panel = BookPanel.Get();
  // Takes the images out of the masks, so that the resting pages are no longer cut.
  for (engine::Image* image : {LeftNext.Get(), Left.Get(), Right.Get(), RightNext.Get()}) Reparent(image, panel);
  Left->gameObject().SetActive(false);
  Right->gameObject().SetActive(false);
  UpdateSprites();
  if (Shadow) Shadow->gameObject().SetActive(false);
  if (ShadowLTR) ShadowLTR->gameObject().SetActive(false);
  // Raised last, so listeners see the new currentPage and a finished layout.
  OnFlip.Raise();
}

// Needs a ControledBook. With bottom corners at (-400, -300) and (400, -300), 40 frames and a flip
// time of 1, xl is 360, h 270, dx 18 and frameTime 0.025. Y then gives -270 at either end and 0 in
// the middle. The factor 0.9 starts the arc just inside the corner, and a frame count below 1 is
// taken as 1 to keep the divisions valid.
AutoFlip::Arc AutoFlip::ComputeArc() const {
  const Book& book = *ControledBook;
  Arc arc{};
  arc.frameTime = PageFlipTime / static_cast<float>(std::max(1, AnimationFramesCount));
  arc.xc = (book.EndBottomRight().x + book.EndBottomLeft().x) / 2;
  arc.xl = (book.EndBottomRight().x - book.EndBottomLeft().x) / 2 * 0.9f;
  arc.h = std::fabs(book.EndBottomRight().y) * 0.9f;
  arc.dx = 2 * arc.xl / static_cast<float>(std::max(1, AnimationFramesCount));
  return arc;
}

void AutoFlip::OnStart() {
  if (!ControledBook) ControledBook = GetComponent<Book>();
  if (AutoStartFlip) StartFlipping();
  if (Book* book = ControledBook.Get()) {
    engine::Ref<AutoFlip> self = this;
    // The end of a turn reaches AutoFlip through this event, which clears isFlipping for the next
    // request.
    flipListener_ = book->OnFlip.Subscribe([self] {
      if (AutoFlip* a = self.Get()) a->PageFlipped();
    });
  }
}

void AutoFlip::OnDestroyed() {
  if (Book* book = ControledBook.Get()) book->OnFlip.Unsubscribe(flipListener_);
}

void AutoFlip::StartFlipping() { StartRoutine(FlipToEnd(this).Named("AutoFlip.FlipToEnd")); }

void AutoFlip::FlipRightPage() {
  Book* book = ControledBook.Get();
  if (isFlipping || !book || book->currentPage >= book->TotalPageCount()) return;
  // Stays set beyond the arc, through the closing tween until OnFlip, so requests made meanwhile
  // are dropped.
  isFlipping = true;
  StartRoutine(FlipRTL(this).Named("AutoFlip.RightToLeft"));
}

void AutoFlip::FlipLeftPage() {
  Book* book = ControledBook.Get();
  if (isFlipping || !book || book->currentPage < 1) return;
  isFlipping = true;
  StartRoutine(FlipLTR(this).Named("AutoFlip.LeftToRight"));
}

engine::Routine AutoFlip::FlipRTL(engine::Ref<AutoFlip> self) {
  if (!self || !self->ControledBook) co_return;
  Arc arc = self->ComputeArc();
  int frames = self->AnimationFramesCount;
  float x = arc.xc + arc.xl;
  self->ControledBook->DragRightPageToPoint({x, arc.Y(x)});
  for (int i = 0; i < frames; ++i) {
    // Either object may have been destroyed during the wait.
    if (!self || !self->ControledBook) co_return;
    self->ControledBook->UpdateBookRTLToPoint({x, arc.Y(x)});
    co_await engine::WaitSeconds{arc.frameTime};
    x -= arc.dx;
  }
  // By now the corner is near the far side, so ReleasePage picks the forward tween. In the
  // 40-frame example the last update is at x = -342.
  if (self && self->ControledBook) self->ControledBook->ReleasePage();
}

engine::Routine AutoFlip::FlipLTR(engine::Ref<AutoFlip> self) {
  if (!self || !self->ControledBook) co_return;
  Arc arc = self->ComputeArc();
  int frames = self->AnimationFramesCount;
  float x = arc.xc - arc.xl;
  self->ControledBook->DragLeftPageToPoint({x, arc.Y(x)});
  for (int i = 0; i < frames; ++i) {
    if (!self || !self->ControledBook) co_return;
    self->ControledBook->UpdateBookLTRToPoint({x, arc.Y(x)});
    co_await engine::WaitSeconds{arc.frameTime};
    x += arc.dx;
  }
  if (self && self->ControledBook) self->ControledBook->ReleasePage();
}

engine::Routine AutoFlip::FlipToEnd(engine::Ref<AutoFlip> self) {
  co_await engine::WaitSeconds{self->DelayBeforeStarting};
  while (self && self->ControledBook) {
    Book& book = *self->ControledBook;
    if (self->Mode == FlipMode::RightToLeft) {
      // Read afresh each round, as Flip moves it on by 2: 6 pages from 0 end the routine at 6.
      if (book.currentPage >= book.TotalPageCount()) co_return;
      self->StartRoutine(FlipRTL(self).Named("AutoFlip.RightToLeft"));
    } else {
      if (book.currentPage <= 0) co_return;
      self->StartRoutine(FlipLTR(self).Named("AutoFlip.LeftToRight"));
    }
    co_await engine::WaitSeconds{self->TimeBetweenPages};
  }
}

void BookDragArea::OnPointerDown(engine::PointerEventData&) {
  // The press only sets up the turn; following the pointer is left to Book::OnUpdate until the
  // release.
  if (Book* b = book.Get()) rightPage ? b->OnMouseDragRightPage() : b->OnMouseDragLeftPage();
}

void BookDragArea::OnPointerUp(engine::PointerEventData&) {
  if (Book* b = book.Get()) b->OnMouseRelease();
}
