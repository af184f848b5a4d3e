// The stack's companions: the black mask and touch blocker under the topmost dialog that wants them,
// the float layers outside the stacks, and the notch inset of the whole UI.
#include "device/platform_utils.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "ui/stack/ui_manager.h"

namespace {

enum class Orientation { Portrait, LandscapeLeft, LandscapeRight };

// The desktop screen knows no rotation: a wider than tall screen is held landscape left.
Orientation ScreenOrientation() {
  const engine::Screen& screen = engine::Screen::Get();
  return screen.Width() > screen.Height() ? Orientation::LandscapeLeft : Orientation::Portrait;
}

const char* OrientationName(Orientation o) {
  switch (o) {
    case Orientation::Portrait: return "Portrait";
    case Orientation::LandscapeLeft: return "LandscapeLeft";
    case Orientation::LandscapeRight: return "LandscapeRight";
  }
  return "Unknown";
}

}  // namespace

// Looks up the image that FadeMask needs and ties a click on the blocker to OnClickMask. The
// listener holds a Ref, so a click after the manager is gone does nothing.
void VUIManager::OnCreated() {
  Singleton::OnCreated();
  if (engine::Canvas* mask = blackMask.Get()) blackMaskImage = mask->GetComponent<engine::Image>();
  if (engine::Canvas* blocker = touchBlocker.Get())
    if (auto* button = blocker->GetComponent<engine::Button>()) {
      engine::Ref<VUIManager> self(this);
      button->AddClickListener([self] {
        if (VUIManager* manager = self.Get()) manager->OnClickMask();
      });
    }
}

void VUIManager::OnStart() { FixIPhoneXOffset(); }

// --- mask and blocker ----------------------------------------------------------------------

VGameDialogBase* VUIManager::TopMaskedDialog() const {
  // Open overlays shut the normal stack out: if they all ignore the mask, the result is null even
  // when a normal dialog wants it.
  const DialogList& stack = overlayDialogs.empty() ? dialogs : overlayDialogs;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (VGameDialogBase* d = it->Get(); d && !d->IsIgnoreBlackBG()) return d;
  return nullptr;
}

void VUIManager::FadeMask(engine::Color from, engine::Color to, float seconds, bool deactivateAtEnd) {
  engine::Image* image = blackMaskImage.Get();
  if (!image) return;
  maskFade.Kill(true);  // a running fade completes at once (a fade-out deactivates the mask)
  image->SetColor(from);
  maskFade = engine::Tweens::Color(*image, to, seconds);
  if (deactivateAtEnd) {
    engine::Ref<engine::Canvas> mask = blackMask;
    maskFade.OnComplete([mask] {
      if (engine::Canvas* c = mask.Get()) c->gameObject().SetActive(false);
    });
  }
}

void VUIManager::UpBlackMask(std::optional<int> order) {
  engine::Canvas* mask = blackMask.Get();
  if (!mask) return;
  int maskOrder = order ? *order : -50;
  if (!order)
    if (VGameDialogBase* d = TopMaskedDialog()) maskOrder = d->SortingOrder() - 50;
  // A first dialog at order 100 gives 50 and so has no mask; a second at 200 gives 150 and has
  // one.
  if (maskOrder <= 100) {
    mask->gameObject().SetActive(false);
    return;
  }
  mask->gameObject().SetActive(true);
  mask->SetOverrideSorting(true);
  mask->SetSortingOrder(maskOrder);
  // A visible mask just moves to its new order. When a fade-out is still running, killing it
  // completes it and so deactivates the mask, which is why the mask is activated again before the
  // new fade.
  if (!blackMaskVisible) {
    maskFade.Kill(true);
    mask->gameObject().SetActive(true);
    FadeMask(engine::Color::Clear(), blackMaskOpacityColor, kMaskFadeSeconds, false);
  }
  blackMaskVisible = true;
}

void VUIManager::DownBlackMask(VGameDialogBase* popped) {
  if (!blackMaskVisible) return;
  // Matches the limit in UpBlackMask: order 151 gives 101, the lowest mask order shown there. If
  // such a dialog remains, the mask moves under it instead of fading out.
  if (VGameDialogBase* d = TopMaskedDialog(); d && d->SortingOrder() >= 151) {
    if (engine::Canvas* mask = blackMask.Get()) mask->SetSortingOrder(d->SortingOrder() - 50);
    return;
  }
  // Cleared when the fade-out starts, not when it ends, so a push during the fade starts a new
  // fade-in. A fade scale of 0.5 would shorten the 0.2 seconds to 0.1.
  blackMaskVisible = false;
  float scale = popped ? popped->BlackMaskFadeScale() : 1.f;
  FadeMask(blackMaskOpacityColor, engine::Color::Clear(), kMaskFadeSeconds * scale, true);
}

void VUIManager::UpdateTouchBlocker() {
  // Unlike the mask, the blocker has no lower limit: a single dialog at order 100 has it at 50.
  VGameDialogBase* d = TopMaskedDialog();
  SetTouchBlockerOrder(d ? d->SortingOrder() - 50 : -50);
}

void VUIManager::SetTouchBlockerOrder(int order) {
  if (engine::Canvas* blocker = touchBlocker.Get()) {
    blocker->SetOverrideSorting(true);
    blocker->SetSortingOrder(order);
  }
}

void VUIManager::OnClickMask() {
  // Asks the top dialog even if that one ignores the mask, and closes it through OnBackKey, so an
  // override of the key handling applies to mask clicks too.
  VGameDialogBase* top = overlayDialogs.empty() ? GetTop(0) : GetOverlayTop();
  if (top && top->CloseByMask()) top->OnBackKey();
}

// --- float layers --------------------------------------------------------------------------

engine::GameObject* VUIManager::LoadFloatLayer(const std::string& path, int order) {
  // The layer sits on neither stack, so pops and ResetOrder leave its order as given.
  // FLOAT_ORDER_DIALOG_TOP, 9999, falls between the first overlay dialog at 10000 and its mask at
  // 9950.
  engine::Resources& resources = engine::Engine::Current().GetResources();
  engine::GameObject* object = resources.HasPrefab(path) ? resources.Instantiate(path, &gameObject()) : nullptr;
  if (!object) {
    engine::Log::Warning("Load " + path + " failed");
    return nullptr;
  }
  object->SetActive(true);
  auto* canvas = object->GetComponent<engine::Canvas>();
  if (!canvas) canvas = object->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  if (engine::Canvas* root = rootCanvas_.Get()) canvas->SetSortingLayerName(root->SortingLayerName());
  canvas->SetSortingOrder(order);
  if (!object->GetComponent<engine::GraphicRaycaster>()) object->AddComponent<engine::GraphicRaycaster>();
  return object;
}

// --- notch ---------------------------------------------------------------------------------

void VUIManager::FixIPhoneXOffset() {
  // Insets the manager's own rect by 65 at the top in portrait, or on both sides in landscape,
  // which makes cutoff 65 high or 130 wide. GetCanvasSize subtracts cutoff, so the two must change
  // together.
  if (!VPlatformUtils::Instance().IsIPhoneX()) return;
  Orientation o = ScreenOrientation();
  engine::Log::Info(std::string("Screen.orientation:") + OrientationName(o));
  engine::RectTransform* rect = rectTransform();
  if (!rect) return;
  if (o == Orientation::Portrait) {
    rect->SetOffsetMax({0, -iPhoneXOffset});
    cutoff = {0, iPhoneXOffset};
  } else {
    rect->SetOffsetMin({iPhoneXOffset, 0});
    rect->SetOffsetMax({-iPhoneXOffset, 0});
    cutoff = {2 * iPhoneXOffset, 0};
  }
}

void VUIManager::IgnoreIPhoneXOffset(engine::Canvas* canvas) {
  // Counters the inset of FixIPhoneXOffset for one canvas: in portrait the top offset of +65
  // mirrors the -65 there, and in landscape the size delta of 130 equals both side insets
  // together.
  if (!canvas || !VPlatformUtils::Instance().IsIPhoneX()) return;
  auto* rect = dynamic_cast<engine::RectTransform*>(&canvas->transform());
  if (!rect) return;
  Orientation o = ScreenOrientation();
  engine::Log::Info(std::string("Screen.orientation:") + OrientationName(o));
  switch (o) {
    case Orientation::Portrait:
      rect->SetSizeDelta({0, 2 * iPhoneXOffset});
      rect->SetOffsetMax({0, iPhoneXOffset});
      break;
    case Orientation::LandscapeLeft:
      rect->SetSizeDelta({2 * iPhoneXOffset, 0});
      rect->SetOffsetMin({-iPhoneXOffset, 0});
      break;
    case Orientation::LandscapeRight:
      rect->SetSizeDelta({2 * iPhoneXOffset, 0});
      rect->SetOffsetMax({iPhoneXOffset, 0});
      break;
  }
}

engine::Vector2 VUIManager::GetCanvasSize() const {
  // With the portrait inset applied, a canvas of 1000 by 2000 gives 1000 by 1935.
  engine::Canvas* root = rootCanvas_.Get();
  engine::Vector2 size = root ? root->CanvasSize() : engine::Vector2{};
  return {size.x - cutoff.x, size.y - cutoff.y};
}

float VUIManager::ReferencePixelsPerUnit() const {
  engine::Canvas* root = rootCanvas_.Get();
  return root ? root->ReferencePixelsPerUnit() : 100.f;
}
