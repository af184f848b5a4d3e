/*
 * Loads dialogs onto a normal or an overlay list, whose last entry is the top, and finishes a push
 * or pop in the callback of the dialog's open or close clip. A normal push goes through
 * ShowPushed. A pop takes the dialog off its list at once, but its ResetOrder waits for the end of
 * the close clip. ResetOrder derives the normal orders from list positions, then places the mask
 * and blocker. Callbacks that need the manager later hold it by Ref and check it first.
 */
#include "ui/stack/ui_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/routine/routine.h"
#include "foundation/core/event_manager.h"
#include "ui/stack/ui_events.h"

namespace {
void Send(const std::shared_ptr<VGameEvent>& event) { VEventManager::GlobalSend(event); }
}  // namespace

VUIManager* VUIManager::LoadRoot() {
  if (!IsDestroyed()) {
    // A manager made by the root file registers itself; only build the file when none exists yet.
    engine::Scene& scene = engine::Engine::Current().GetScene();
    for (int i = 0; i < scene.RootCount(); ++i)
      if (scene.Root(i)->GetComponentInChildren<VUIManager>(true)) return Instance();
  }
  if (!engine::Engine::Current().GetResources().Instantiate(kRootResource)) return nullptr;
  return Instance();
}

// --- loading -------------------------------------------------------------------------------

VGameDialogBase* VUIManager::LoadDialogFromAsset(engine::Transform* parent, const std::string& name,
                                                 const DialogClass* type) {
  engine::Resources& resources = engine::Engine::Current().GetResources();
  std::string path = "Dialogs/" + name;
  // Both checks come before Instantiate, so a missing class or resource leaves no stray object in
  // the scene.
  if (!type || !resources.HasPrefab(path)) {
    engine::Log::Warning("Load" + name + "failed");
    return nullptr;
  }
  engine::GameObject* object = resources.Instantiate(path, parent ? &parent->gameObject() : nullptr);
  if (!object) {
    engine::Log::Warning("Dialog load " + name + " failed");
    return nullptr;
  }
  // OnLoad relies on this order: by then EnsureCreated has bound the canvas and view, and the name
  // is set.
  VGameDialogBase* dialog = type->getOrAdd(*object);
  dialog->EnsureCreated();
  dialog->SetDialogName(name);
  dialog->OnLoad();
  return dialog;
}

// --- pushes --------------------------------------------------------------------------------

VGameDialogBase* VUIManager::PushDialog(const std::string& name, const DialogClass* type, const std::string& clip,
                                        DialogCallback onShow) {
  engine::Log::Info("PushDialog: " + name);
  VGameDialogBase* dialog = LoadDialogFromAsset(contentTrans_.Get(), name, type);
  if (!dialog) return nullptr;
  ShowPushed(dialog, clip, std::move(onShow));
  return dialog;
}

VGameDialogBase* VUIManager::PushDialog(const std::string& name, const std::string& clip, DialogCallback onShow) {
  const DialogClass* type = UINames::Get(name);
  if (!type) return nullptr;
  return PushDialog(name, type, clip, std::move(onShow));
}

// The dialog joins the stack before its clip starts, so the old top's LoseTop and the dialog's
// OnPush come first. The callback can hold the dialog as a bare pointer because a destroyed dialog
// never completes its show.
void VUIManager::ShowPushed(VGameDialogBase* dialog, const std::string& clip, DialogCallback onShow) {
  const std::string name = dialog->DialogName();
  Send(VUIEvents::DialogWillPush::Create(name));
  AddDialog(dialogs, dialog);
  dialog->ShowWithAnimation(
      [dialog, name, onShow = std::move(onShow)] {
        Send(VUIEvents::DialogPushFinish::Create(name));
        if (onShow) onShow(dialog);
      },
      clip);
  // Must precede ResetOrder, whose UpBlackMask fades a hidden mask in to this colour.
  blackMaskOpacityColor.a = dialog->BlackMaskOpacity();
  ResetOrder();
}

engine::Routine VUIManager::PushAsync(engine::Ref<VUIManager> self, std::string name, const DialogClass* type,
                                      DialogCallback onFinish) {
  engine::Log::Info("PushDialogAsync: " + name);
  // The resource is read on the next frame, as an asynchronous load would complete.
  co_await engine::NextFrame{};
  VUIManager* manager = self.Get();
  if (!manager) co_return;
  engine::Resources& resources = engine::Engine::Current().GetResources();
  std::string path = "Dialogs/" + name;
  engine::GameObject* object =
      resources.HasPrefab(path) ? resources.Instantiate(path, &manager->contentTrans_->gameObject()) : nullptr;
  if (!object || !type) {
    engine::Log::Warning("Load" + name + "failed");
    co_return;
  }
  object->SetActive(false);
  VGameDialogBase* dialog = type->getOrAdd(*object);
  dialog->EnsureCreated();
  dialog->SetDialogName(name);
  dialog->OnLoad();
  manager->ShowPushed(dialog, {}, nullptr);
  // onFinish comes one frame after the push, whether or not the open clip has ended, and is
  // dropped if the dialog was destroyed meanwhile.
  engine::Ref<VGameDialogBase> pushed(dialog);
  co_await engine::NextFrame{};
  if (onFinish && pushed) onFinish(pushed.Get());
}

// With a top on the stack, the new dialog is loaded only when the top's hide completes; if the top
// is destroyed first, neither the push nor onInit happens. onInit runs right after the push,
// onAppear after the open clip. The old top is not destroyed and keeps its place on the stack.
void VUIManager::PushFadePrevious(const std::string& name, const DialogClass* type, DialogCallback onInit,
                                  DialogCallback onAppear, const std::string& clip) {
  engine::Log::Info("PushDialogFadeLast: " + name);
  VGameDialogBase* top = GetTop(0);
  if (!top) {
    if (VGameDialogBase* dialog = PushDialog(name, type, clip, std::move(onAppear)); dialog && onInit) onInit(dialog);
    return;
  }
  engine::Ref<VUIManager> self(this);
  top->HideWithAnimation(
      [self, name, type, onInit = std::move(onInit), onAppear = std::move(onAppear), clip]() mutable {
        VUIManager* manager = self.Get();
        if (!manager) return;
        VGameDialogBase* dialog = LoadDialogFromAsset(manager->contentTrans_.Get(), name, type);
        if (!dialog) return;
        manager->ShowPushed(dialog, clip, std::move(onAppear));
        if (onInit) onInit(dialog);
      },
      false);
}

VGameDialogBase* VUIManager::PushOverlayDialog(const std::string& name, const DialogClass* type,
                                               DialogCallback onShow) {
  std::string resource = name.empty() ? UINames::Get(type) : name;
  if (resource.empty()) return nullptr;
  engine::Log::Info("PushOverlayDialog: " + resource);
  VGameDialogBase* dialog = LoadDialogFromAsset(overlayTrans_.Get(), resource, type);
  if (!dialog) return nullptr;
  // Added before its order is chosen, because NextOverlayOrder counts it: the first overlay gets
  // 9900 + 100 * 1 = 10000, and its mask goes to 9950.
  AddDialog(overlayDialogs, dialog);
  if (engine::Canvas* root = rootCanvas_.Get()) dialog->SetSortingLayer(root->SortingLayerName());
  dialog->SetSortingOrder(NextOverlayOrder(dialog));
  if (!dialog->IsIgnoreBlackBG()) UpBlackMask(dialog->SortingOrder() - 50);
  dialog->ShowWithAnimation([dialog, onShow = std::move(onShow)] {
    if (onShow) onShow(dialog);
  });
  ResetOrder();
  return dialog;
}

// With overlays at 10000 and 10100, closing the first and pushing another gives a count of 2, so
// 10100; that is held, and the result is 10200. The pushed dialog is already listed and is
// skipped, so its own present order does not block a slot.
int VUIManager::NextOverlayOrder(const VGameDialogBase* pushed) const {
  // Two open overlays never share an order: a lower one would sit above the blocker and take taps.
  int order = 9900 + ORDER_GAP * OverlayDialogCount();
  auto held = [&](int o) {
    for (const auto& ref : overlayDialogs)
      if (const VGameDialogBase* d = ref.Get(); d && d != pushed && d->SortingOrder() == o) return true;
    return false;
  };
  while (held(order)) order += ORDER_GAP;
  return order;
}

// --- stacks --------------------------------------------------------------------------------

int VUIManager::IndexIn(const DialogList& stack, const VGameDialogBase* dialog) {
  for (size_t i = 0; i < stack.size(); ++i)
    if (stack[i].Get() == dialog) return static_cast<int>(i);
  return -1;
}

void VUIManager::AddDialog(DialogList& stack, VGameDialogBase* dialog) {
  VGameDialogBase* oldTop = stack.empty() ? nullptr : stack.back().Get();
  stack.emplace_back(dialog);
  if (oldTop && oldTop != dialog) oldTop->LoseTop(dialog);
  dialog->OnPush();
}

// OnPop runs while the dialog is still listed and position was found beforehand, so an OnPop
// override must not shift the entries of this stack.
void VUIManager::RemoveDialog(DialogList& stack, VGameDialogBase* dialog, int position) {
  dialog->OnPop();
  stack.erase(stack.begin() + position);
  if (!stack.empty())
    if (VGameDialogBase* top = stack.back().Get()) top->BecomeTop(dialog);
}

// --- pops and clears -----------------------------------------------------------------------

void VUIManager::PopDialog(VGameDialogBase* dialog, std::function<void()> callback) {
  // Refers to callback itself, so it is only for the paths where callback has not been moved away.
  auto done = [&callback] {
    if (callback) callback();
  };
  // Popping a dialog that is already closing just runs the callback at once, without waiting for
  // the close clip.
  if (!dialog || dialog->IsClosing()) return done();
  if (int i = IndexIn(dialogs, dialog); i >= 0) {
    // Set before RemoveDialog, so a pop of the same dialog from inside OnPop or BecomeTop returns
    // at the check above.
    dialog->SetClosing();
    RemoveDialog(dialogs, dialog, i);
    const std::string name = dialog->DialogName();
    Send(VUIEvents::DialogWillPop::Create(name));
    // The dialog is off the stack by now, so the mask finds the next one that wants it. The alpha
    // is reset only afterwards, since a fade-out starts from the current colour.
    DownBlackMask(dialog);
    blackMaskOpacityColor.a = ORIGIN_MASK_OPACITY;
    engine::Ref<VUIManager> self(this);
    dialog->HideWithAnimation(
        [self, dialog, name, callback = std::move(callback)]() mutable {
          if (VUIManager* manager = self.Get()) manager->FinishNormalPop(dialog, name, std::move(callback));
        },
        true);
    return;
  }
  if (int i = IndexIn(overlayDialogs, dialog); i >= 0) return PopOverlayDialog(dialog, i, std::move(callback));
  done();
}

// A new top with display status 2 is shown again and the callback waits for its open clip; one
// with status 0 is shown too, but the callback runs at once. ResetOrder closes the gap of a dialog
// popped from the middle: 100 and 300 become 100 and 200.
void VUIManager::FinishNormalPop(VGameDialogBase* dialog, const std::string& name, std::function<void()> callback) {
  ResetOrder();
  Send(VUIEvents::DialogPopFinish::Create(name));
  VGameDialogBase* top = GetTop(0);
  if (top && top->DisplayStatus() == 2) {
    top->ShowWithAnimation([callback = std::move(callback)] {
      if (callback) callback();
    });
    return;
  }
  if (top && top->DisplayStatus() == 0) top->ShowWithAnimation(nullptr);
  if (callback) callback();
}

// This pop leaves the mask and blocker alone until the ResetOrder at the end of the close clip.
// The event and callback run even if the manager is gone by then.
void VUIManager::PopOverlayDialog(VGameDialogBase* dialog, int position, std::function<void()> callback) {
  RemoveDialog(overlayDialogs, dialog, position);
  dialog->SetClosing();
  const std::string name = dialog->DialogName();
  engine::Ref<VUIManager> self(this);
  dialog->HideWithAnimation(
      [self, name, callback = std::move(callback)] {
        if (VUIManager* manager = self.Get()) manager->ResetOrder();
        Send(VUIEvents::DialogPopFinish::Create(name));
        if (callback) callback();
      },
      true);
}

// Drops dialogs without close clips, OnPop or pop events; a negative level counts as 0. With three
// dialogs and level 1, positions 2 and 1 go. Working from the top down, an erase does not shift
// the positions still to visit. Overlay dialogs are not touched.
void VUIManager::ClearDialogsTillLevel(int level) {
  VGameDialogBase* oldTop = GetTop(0);
  for (int i = static_cast<int>(dialogs.size()) - 1; i >= std::max(level, 0); --i) {
    VGameDialogBase* dialog = dialogs[i].Get();
    dialogs.erase(dialogs.begin() + i);
    if (!dialog) continue;
    dialog->OnClearDialogsTillLevel();
    if (!dialog->IsClosing()) {
      dialog->StopAllRoutines();  // its pending completions go with it, this frame included
      engine::Destroy(&dialog->gameObject());
    }
  }
  if (VGameDialogBase* top = GetTop(0)) top->BecomeTop(oldTop);
  ResetOrder();
}

// --- queries -------------------------------------------------------------------------------

VGameDialogBase* VUIManager::GetTop(int offset) const {
  // Offset 0 is the last entry; with three dialogs, offset 2 gives the first.
  if (offset < 0 || offset >= DialogCount()) return nullptr;
  return dialogs[dialogs.size() - 1 - offset].Get();
}

VGameDialogBase* VUIManager::GetOverlayTop() const {
  return overlayDialogs.empty() ? nullptr : overlayDialogs.back().Get();
}

VGameDialogBase* VUIManager::FindDialogByName(const std::string& name) const {
  for (const auto& ref : dialogs)
    if (VGameDialogBase* d = ref.Get(); d && d->DialogName() == name) return d;
  return nullptr;
}

int VUIManager::FindDialogIndex(const VGameDialogBase* dialog) const { return IndexIn(dialogs, dialog); }

VGameDialogBase* VUIManager::FindDialogByIndex(int index) const {
  return index >= 0 && index < DialogCount() ? dialogs[index].Get() : nullptr;
}

bool VUIManager::HaveFullScreenDialogOpening() const {
  for (const DialogList* stack : {&dialogs, &overlayDialogs})
    for (const auto& ref : *stack)
      if (VGameDialogBase* d = ref.Get(); d && d->IsFullScreen()) return true;
  return false;
}

// --- back key, dump, orders ----------------------------------------------------------------

void VUIManager::OnBackKey() {
  // While any overlay is listed, the key goes to the overlay stack alone.
  VGameDialogBase* top = overlayDialogs.empty() ? GetTop(0) : GetOverlayTop();
  if (top) top->OnBackKey();
}

void VUIManager::Dump() {
  std::string text = "\n";
  auto yesNo = [](bool b) { return std::string(b ? "True" : "False"); };
  if (VGameDialogBase* top = GetTop(0))
    text += "---top ui:" + top->DialogName() + ", touchEnable:" + yesNo(top->GetTouchEnabled()) + "\n";
  if (VGameDialogBase* top = GetOverlayTop())
    text += "---overlay top ui:" + top->DialogName() + ", touchEnable:" + yesNo(top->GetTouchEnabled()) + "\n";
  text += "---dialog count:" + std::to_string(DialogCount()) + "\n";
  text += "---overlay dialog count:" + std::to_string(OverlayDialogCount());
  Send(GameEvents::DebugSetValue::Create("ui info", text, false));
}

// The first dialog gets 100, the second 200; a destroyed one still listed keeps its slot, and
// overlay orders do not change. The mask and blocker come last because they read the new orders.
void VUIManager::ResetOrder() {
  const std::string layer = rootCanvas_ ? rootCanvas_->SortingLayerName() : std::string("Default");
  for (int i = DialogCount() - 1; i >= 0; --i) {
    VGameDialogBase* dialog = dialogs[i].Get();
    if (!dialog) continue;
    dialog->SetSortingLayer(layer);
    dialog->SetSortingOrder((i + 1) * ORDER_GAP);
  }
  UpBlackMask();
  UpdateTouchBlocker();
}

void VUIManager::VisitFields(engine::Fields& fields) {
  fields.Value("rootCanvas", rootCanvas_);
  fields.Value("contentTrans", contentTrans_);
  fields.Value("overlayTrans", overlayTrans_);
  fields.Value("blackMask", blackMask);
  fields.Value("touchBlocker", touchBlocker);
}
