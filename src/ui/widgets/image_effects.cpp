/*
 * Small picture components that work apart from one another. Sprite masks copy the place of their
 * templates frame by frame, a camera's picture is drawn through a material, and shadows and
 * outlines take the alpha of the canvas groups above them. Two others scale a picture from the
 * ratio of the root canvas to the picture: one does it once at its start, the other whenever its
 * adapt call is made. The latter keeps the fitted rect, so that another adapter can copy its place
 * and scale.
 */
#include "ui/widgets/image_effects.h"

#include <cmath>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "engine/world/world_renderers.h"
#include "foundation/toolbox/format.h"

void BlurMask::OnStart() {
  // Masks and templates are paired by index, so lists of different length switch the component off
  // before a mask is made.
  if (maskSprites.size() != templates.size()) {
    SetEnabled(false);
    return;
  }
  for (size_t i = 0; i < templates.size(); ++i) {
    engine::GameObject* mask = engine::GameObject::Create("masks");
    auto* sprite = mask->AddComponent<engine::SpriteMask>();
    sprite->SetSprite(maskSprites[i]);
    sprite->SetCustomRange(1000, 1002);
    bindMasks.push_back(mask);
  }
  // Places the new masks at once instead of leaving them at their creation position until the
  // first update.
  Follow();
}

void BlurMask::OnUpdate() { Follow(); }

void BlurMask::Follow() {
  for (size_t i = 0; i < templates.size() && i < bindMasks.size(); ++i) {
    engine::GameObject* mask = bindMasks[i].Get();
    engine::Transform* t = templates[i].Get();
    if (!mask) continue;
    // A mask whose template is gone is hidden here, before the null check below skips the copying.
    // With `showMask` off the masks still follow, but hidden.
    mask->SetActive(showMask && t && t->gameObject().ActiveInHierarchy());
    if (!t) continue;
    mask->transform().SetLocalPosition(t->Position());
    mask->transform().SetLocalScale(t->LocalScale());
  }
}

void BlurMask::OnDestroyed() {
  // The masks were created without this object as parent, so they are destroyed explicitly.
  for (auto& mask : bindMasks)
    if (engine::GameObject* o = mask.Get()) engine::Destroy(o);
  bindMasks.clear();
}

void DistortEffect::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  engine::Blit(*source.GetTexture(), destination, RenderMaterial.get());
}

void ShadowAlpha::OnStart() {
  for (engine::Shadow* s : gameObject().GetComponents<engine::Shadow>()) {
    // An outline is itself a shadow, so it has to be tested first; otherwise it could take the
    // shadow's slot. The first of each kind is kept.
    if (auto* o = dynamic_cast<engine::Outline*>(s)) {
      if (!_outline) _outline = o;
    } else if (!_shadow) {
      _shadow = s;
    }
  }
  Refresh();
}

// Multiplies the enabled groups from this object upwards: 0.5 here and 0.8 on the parent give 0.4.
// A group that ignores its parents still counts itself, then ends the walk; a disabled group is
// skipped together with that flag.
float ShadowAlpha::InheritedAlpha() const {
  float alpha = 1;
  for (const engine::GameObject* o = &gameObject(); o; o = o->Parent()) {
    auto* group = o->GetComponent<engine::CanvasGroup>();
    if (!group || !group->Enabled()) continue;
    alpha *= group->Alpha();
    if (group->IgnoreParentGroups()) break;
  }
  return alpha;
}

void ShadowAlpha::Refresh() {
  float alpha = InheritedAlpha();
  // `_alpha` starts at -1, so the first call passes; later frames touch the effects only when the
  // inherited alpha has changed.
  if (alpha == _alpha) return;
  _alpha = alpha;
  for (engine::Shadow* effect : {static_cast<engine::Shadow*>(_shadow.Get()), static_cast<engine::Shadow*>(_outline.Get())}) {
    if (!effect) continue;
    // The comparison is strict: with `clipAlpha` 0.75, an alpha of 0.75 turns the effect off and
    // 0.8 shows it. The effect's own alpha is replaced, not multiplied.
    effect->SetEnabled(alpha > clipAlpha);
    engine::Color c = effect->EffectColor();
    c.a = alpha;
    effect->SetEffectColor(c);
  }
}

void VImageFilter::OnStart() {
  auto* image = GetComponent<engine::Image>();
  if (!image || !image->GetSprite() || !image->GetSprite()->texture) return;
  engine::Canvas* canvas = engine::Canvas::Of(gameObject());
  engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
  if (!root) return;
  engine::Vector2 size = root->CanvasSize();
  const engine::Texture& t = *image->GetSprite()->texture;
  // The larger ratio makes the picture cover both axes: a 1000 by 1000 texture on a 1080 by 1920
  // canvas gets max(1.08, 1.92) = 1.92.
  float s = std::max(std::trunc(size.x) / static_cast<float>(t.Width()), std::trunc(size.y) / static_cast<float>(t.Height()));
  transform().SetLocalScale({s, s, 1});
}

// Has to run before `AdaptUI` can do anything, since it alone sets the target rect.
void PictureAutoAdapter::InitAdaptUI() {
  if (engine::Graphic* g = _graphic.Get()) _targetTrans = g->GetRectTransform();
  AdaptUI();
}

void PictureAutoAdapter::AdaptUI() {
  engine::Graphic* graphic = _graphic.Get();
  engine::RectTransform* rect = _targetTrans.Get();
  if (!graphic || !rect) return;
  rect->SetLocalScale({1, 1, 1});
  // With both anchors on one point the size delta below is the rect's actual size.
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition({0, 0});
  std::shared_ptr<engine::Texture> texture;
  if (auto* image = dynamic_cast<engine::Image*>(graphic); image && image->GetSprite()) texture = image->GetSprite()->texture;
  if (auto* raw = dynamic_cast<engine::RawImage*>(graphic)) texture = raw->GetTexture();
  if (texture) rect->SetSizeDelta({static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
  engine::Canvas* canvas = engine::Canvas::Of(gameObject());
  engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
  if (!root || height <= 0 || width <= 0) return;
  engine::Vector2 c = root->CanvasSize();
  engine::Vector2 size = rect->Size();
  float scale = 1;
  // A canvas narrower than `width` by `height` is fitted by height, otherwise by width. At 1080 by
  // 1920, a 1080 by 2340 canvas has ratio 0.46 against 0.56, so the scale is 2340 / 1920, about
  // 1.22. A picture already as large as the canvas on that axis keeps scale 1.
  if (c.x / c.y < width / height) {
    if (size.y < c.y) scale = c.y / height;
  } else if (size.x < c.x) {
    scale = c.x / width;
  }
  rect->SetLocalScale({scale, scale, scale});
}

void PictureAutoAdapter::AdaptSpriteRenderer(const PictureAutoAdapter& adapter, float z) {
  // The target is null until the other adapter has run `InitAdaptUI`, and then nothing is copied.
  engine::RectTransform* fitted = adapter.Target();
  if (!fitted) return;
  engine::Vector3 p = fitted->Position();
  transform().SetPosition({p.x, p.y, z});
  transform().SetLocalScale(fitted->LocalScale());
}

void PictureAutoAdapter::LogUI() const {
  const engine::Screen& s = engine::Screen::Get();
  engine::Canvas* canvas = engine::Canvas::Of(gameObject());
  engine::Vector2 c = canvas && canvas->RootCanvas() ? canvas->RootCanvas()->CanvasSize() : engine::Vector2{};
  std::string text = "PictureAutoAdapter: \n" +
                     Format("_graphic:{0} w:{1} h:{2} sw:{3} sh:{4} canvas:{5}",
                            _graphic ? _graphic->gameObject().Name() : std::string("null"), width, height, s.Width(),
                            s.Height(), Format("({0}, {1})", c.x, c.y));
  if (engine::RectTransform* r = _targetTrans.Get())
    text += Format("\n{0} size ({1}, {2}) scale {3}", r->gameObject().Name(), r->Size().x, r->Size().y, r->LocalScale().x);
  engine::Log::Info(text);
}
