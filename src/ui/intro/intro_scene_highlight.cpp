/*
 * Lifts a world object under a transparent UI button and puts it back. Borrow saves the parent,
 * local position and scale, builds the button from the collider, moves the object below it and
 * shifts the drawing orders. ReturnBack reverses this and destroys the button. The button's handle
 * also marks the object as lifted, so ReturnBack does nothing without it. Each Borrow needs its
 * ReturnBack before the next, or the saved values are overwritten.
 */
#include "ui/intro/intro_scene_highlight.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/box_collider_2d.h"
#include "engine/world/world_renderers.h"

void VIntroSceneHighlight::VisitFields(engine::Fields& fields) {
  fields.Value("StepID", StepID);
  fields.Value("FakeButtonScale", FakeButtonScale);
}

void VIntroSceneHighlight::SetLayer(engine::GameObject& g, int layer, bool includeChild) {
  g.SetLayer(layer);
  if (!includeChild) return;
  for (int i = 0; i < g.ChildCount(); ++i) SetLayer(*g.Child(i), layer, true);
}

void VIntroSceneHighlight::Borrow(engine::RectTransform& parent, int baseOrder) {
  engine::GameObject& self = gameObject();
  originParent = self.Parent();
  // Saved relative to the parent, so the object returns to its right place even if the parent has
  // moved meanwhile.
  originPos = self.transform().LocalPosition();
  originScale = self.transform().LocalScale();

  engine::RectTransform& rect = engine::RectTransform::CreateObject("FakeButton", &parent.gameObject());
  engine::GameObject& fake = rect.gameObject();
  fake.SetLayer(kUiLayer);
  rect.SetLocalScale({1, 1, 1});
  auto* graphic = fake.AddComponent<engine::Image>();
  // Alpha 0 hides the image, which still serves as the button's graphic.
  graphic->SetColor({1, 1, 1, 0});
  auto* button = fake.AddComponent<engine::Button>();
  button->SetTargetGraphic(graphic);
  engine::Ref<VIntroSceneHighlight> me(this);
  // FakeCallback is read at the click, so it can be set after Borrow. The handle guards against
  // the object being gone.
  button->AddClickListener([me] {
    if (VIntroSceneHighlight* h = me.Get(); h && h->FakeCallback) h->FakeCallback();
  });
  fakeButton = &fake;

  engine::Canvas* canvas = parent.gameObject().GetComponentInParent<engine::Canvas>();
  engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
  // Turns collider units into canvas units, with 100 per unit when no root canvas is found. A
  // collider 1.5 wide at 100 and a scale of 1.2 gives a button 180 wide.
  const float k = (root ? root->ReferencePixelsPerUnit() : 100.f) * FakeButtonScale;
  engine::Vector2 size, offset;
  if (auto* collider = self.GetComponent<engine::BoxCollider2D>()) {
    size = collider->Size() * k;
    offset = collider->Offset() * k;
  }
  rect.SetSizeDelta(size);
  const engine::Vector3 at = parent.InverseTransformPoint(self.transform().Position());
  // Centres the button on the collider, not on the object's own origin.
  rect.SetLocalPosition({at.x + offset.x, at.y + offset.y, at.z});

  self.SetParent(&fake, true);
  // Undoes the button's shift: with an offset of (0, 50) the button sits 50 higher and the object
  // 50 below it, so the object's origin stays where it was.
  self.transform().SetLocalPosition({-offset.x, -offset.y, 0});
  SetLayer(self, fake.Layer(), true);

  origin.clear();
  for (engine::Canvas* c : self.GetComponentsInChildren<engine::Canvas>(false)) {
    origin.push_back({.canvas = c, .renderer = {}, .layer = c->SortingLayerName(), .order = c->SortingOrder()});
    // Adding the same amount keeps the parts' order among themselves: 2 and 5 over a base of 300
    // become 303 and 306.
    c->SetSortingOrder(c->SortingOrder() + baseOrder + 1);
    c->SetSortingLayerName("UI");
  }
  for (engine::WorldRenderer* r : self.GetComponentsInChildren<engine::WorldRenderer>(false)) {
    // Disabled renderers are neither changed nor remembered.
    if (!r->Enabled()) continue;
    origin.push_back({.renderer = r, .layer = r->SortingLayerName(), .order = r->SortingOrder()});
    r->SetSortingOrder(r->SortingOrder() + baseOrder + 1);
    r->SetSortingLayerName("UI");
  }
}

void VIntroSceneHighlight::ReturnBack() {
  engine::GameObject* fake = fakeButton.Get();
  if (!fake) return;
  engine::GameObject& self = gameObject();
  engine::GameObject* parent = originParent.Get();
  // The object must leave the button before the button is destroyed, or it would go with it. The
  // local position and scale are then written from the saved values.
  self.SetParent(parent, false);
  self.transform().SetLocalPosition(originPos);
  self.transform().SetLocalScale(originScale);
  // The former parent's layer for the whole object, as the map expects of its decorations.
  SetLayer(self, parent ? parent->Layer() : 0, true);
  for (const Remembered& r : origin) {
    if (engine::Canvas* c = r.canvas.Get()) {
      c->SetSortingOrder(r.order);
      c->SetSortingLayerName(r.layer);
    } else if (engine::WorldRenderer* w = r.renderer.Get()) {
      w->SetSortingOrder(r.order);
      w->SetSortingLayerName(r.layer);
    }
  }
  origin.clear();
  fakeButton.Reset();
  engine::Destroy(fake);
}
