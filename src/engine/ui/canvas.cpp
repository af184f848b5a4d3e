/*
 * Scales, sizes and places root canvases from the screen and a camera view, and converts points
 * between screen, world and rect space. UpdateRootLayouts finds the outermost enabled canvases in
 * the current engine's scene and lays each one out; ForceUpdateCanvases also rebuilds the layout
 * groups below them. Nested canvases take their scale and view from their root. The sorting layer
 * names live in one static list, so they are shared across engines and can be set before one
 * exists.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace engine {
namespace {

std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names = {"Default", "UI"};
  return names;
}

// An inactive object ends the walk for its whole subtree, but a disabled canvas does not: an
// enabled canvas below it can still be a root.
void CollectRoots(GameObject& object, std::vector<Canvas*>& out) {
  if (!object.ActiveInHierarchy()) return;
  if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled() && canvas->IsRootCanvas()) {
    out.push_back(canvas);
    return;  // nested canvases follow their root
  }
  for (int i = 0; i < object.ChildCount(); ++i) CollectRoots(*object.Child(i), out);
}

std::vector<Canvas*> RootCanvases() {
  std::vector<Canvas*> roots;
  Engine* engine = Engine::TryCurrent();
  if (!engine) return roots;
  Scene& scene = engine->GetScene();
  for (int i = 0; i < scene.RootCount(); ++i) CollectRoots(*scene.Root(i), roots);
  return roots;
}

}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
  LayerNames() = std::move(names);
  if (Engine* engine = Engine::TryCurrent()) engine->GetScene().MarkChanged();
}

int SortingLayers::IndexOf(std::string_view name) {
  const auto& names = LayerNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return 0;
}

Canvas* Canvas::Of(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) return c;
  return nullptr;
}

bool Canvas::IsRootCanvas() const {
  GameObject* parent = gameObject().Parent();
  return !parent || !Of(*parent);
}

// Walks all the way up and keeps the last enabled canvas seen, so the outermost wins. Without an
// enabled ancestor the result is this canvas, even if it is disabled itself.
Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (GameObject* p = gameObject().Parent(); p; p = p->Parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->Enabled()) root = c;
  return root;
}

float Canvas::ScaleFactor() {
  Canvas* root = RootCanvas();
  if (root != this) return root->ScaleFactor();
  const Screen& screen = Screen::Get();
  // The two ratios are blended as logarithms, giving a geometric mean: a 2160 x 1920 screen
  // against 1080 x 1920 has ratios 2 and 1, and a match of 0.5 yields about 1.41 rather than 1.5.
  float w = std::log2(screen.Width() / std::max(referenceResolution_.x, 1.f));
  float h = std::log2(screen.Height() / std::max(referenceResolution_.y, 1.f));
  return std::exp2(math::Lerp(w, h, math::Clamp01(match_)));
}

Vector2 Canvas::CanvasSize() {
  const Screen& screen = Screen::Get();
  float scale = ScaleFactor();
  return {screen.Width() / scale, screen.Height() / scale};
}

CameraView Canvas::View() {
  Canvas* root = RootCanvas();
  if (root != this) return root->View();
  Camera* camera = worldCamera_ ? worldCamera_.Get() : Camera::Main();
  if (camera) return camera->View();
  // No camera: a view that shows the canvas at the reference pixels per unit, centred on the origin.
  const Screen& screen = Screen::Get();
  CameraView view;
  view.screenWidth = static_cast<float>(screen.Width());
  view.screenHeight = static_cast<float>(screen.Height());
  // A canvas 1920 units high at 100 pixels per unit gets a half height of 9.6.
  view.orthographicSize = CanvasSize().y / (2 * referencePixelsPerUnit_);
  return view;
}

void Canvas::UpdateRootLayout() {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  // Nested canvases are left to the layout of the tree, and a canvas on a plain transform has no
  // rect to size.
  if (!rect || !IsRootCanvas()) return;
  CameraView view = View();
  Vector2 size = CanvasSize();
  // World size of one canvas unit, chosen so the canvas fills the view's height: 2 * 9.6 / 1920 =
  // 0.01. The lower bound of 1 prevents a division by zero.
  float worldPerUnit = 2 * view.orthographicSize / std::max(size.y, 1.f);
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetLocalRotation(0);
  rect->SetLocalScale({worldPerUnit, worldPerUnit, worldPerUnit});
  Vector3 center(view.center);
  // The view's centre is in world space, while the position set below is relative to the parent.
  if (Transform* parent = rect->Parent()) center = parent->InverseTransformPoint(center);
  rect->SetAnchoredPosition(center.XY());
}

void Canvas::UpdateRootLayouts() {
  for (Canvas* root : RootCanvases()) root->UpdateRootLayout();
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* root : RootCanvases()) {
    // The root goes first so that its layout groups are rebuilt against the new size.
    root->UpdateRootLayout();
    LayoutGroup::RebuildAll(root->gameObject());
  }
}

Vector2 Canvas::WorldToScreenPoint(Vector3 world) { return View().WorldToScreen(world.XY()); }

Vector3 Canvas::ScreenToWorldPoint(Vector2 screen) {
  Vector2 w = View().ScreenToWorld(screen);
  // The view conversion is only 2D, so depth comes from the root canvas, which keeps the point on
  // its plane.
  return {w.x, w.y, RootCanvas()->transform().Position().z};
}

bool Canvas::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local) {
  // `local` is written even when the point lies outside the rect; RectangleContainsScreenPoint
  // adds the bounds test. The view used is this canvas's own, not one looked up from `rect`.
  local = rect.InverseTransformPoint(ScreenToWorldPoint(screen)).XY();
  return true;
}

bool Canvas::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.GetRect().Contains(local);
}

void Canvas::VisitFields(Fields& fields) {
  fields.Value("overrideSorting", overrideSorting_);
  fields.Value("sortingLayer", sortingLayer_);
  fields.Value("sortingOrder", sortingOrder_);
  fields.Value("referenceResolution", referenceResolution_);
  fields.Value("referencePixelsPerUnit", referencePixelsPerUnit_);
  fields.Value("matchWidthOrHeight", match_);
  fields.Value("worldCamera", worldCamera_);
}

// Gives a root its size and place at once, without waiting for the next UpdateRootLayouts.
void Canvas::OnEnabled() { UpdateRootLayout(); }

void CanvasGroup::VisitFields(Fields& fields) {
  fields.Value("alpha", alpha_);
  fields.Value("interactable", interactable_);
  fields.Value("blocksRaycasts", blocksRaycasts_);
  fields.Value("ignoreParentGroups", ignoreParentGroups_);
}

void Mask::VisitFields(Fields& fields) { fields.Value("showMaskGraphic", showMaskGraphic_); }

}  // namespace engine
