// The dialog name declarations: each dialog class with its resource name and, for some, the listener
// that answers its pop-up request. Registering a declaration maps the name both ways and enters the
// request event of a dialog with a listener (its view class's AutoPopEvent) into the pop-up map unless
// the map names it.
#pragma once

#include <span>

#include "ui/registry/dialog_class.h"
#include "ui/registry/popup_events.h"
#include "ui/stack/game_view_dialog_base.h"

struct DialogAssetNameAttribute {
  const DialogClass* DialogType = nullptr;
  const char* AssetName = nullptr;
  const char* listenerName = nullptr;
  void (*listener)(GameEvents::PopupEventBase&) = nullptr;
  // The AutoPopEvent of the GameViewDialogBase among the class's bases; null without one.
  const EventTypeInfo* autoPopEvent = nullptr;

  template <class C>
  static DialogAssetNameAttribute Of(const char* assetName, const char* listenerName = nullptr) {
    DialogAssetNameAttribute a{DialogClass::Of<C>(), assetName, listenerName};
    if constexpr (kHasTypedView<C>) a.autoPopEvent = &EventTypeOf<typename C::AutoPopEvent>();
    if constexpr (requires(GameEvents::PopupEventBase& e) { C::TryShow(e); })
      if (listenerName && std::string_view(listenerName) == "TryShow") a.listener = &C::TryShow;
    return a;
  }

  void Register() const;
};

// Every declaration of the game, in order.
std::span<const DialogAssetNameAttribute> DialogDeclarations();
