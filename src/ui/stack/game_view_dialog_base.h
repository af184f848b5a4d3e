// GameViewDialogBase<TView>: a dialog with a typed view, and the pop-up request event of its view class
// (one AutoPopEvent class per view class, so dialogs sharing a view class share it).
#pragma once

#include "foundation/core/component_extensions.h"
#include "ui/stack/game_dialog_base.h"

template <class TView>
class GameViewDialogBase : public VGameDialogBase, public IViewController {
 public:
  using ViewType = TView;
  static constexpr const char* NestedEventClassName = "AutoPopEvent";
  struct AutoPopEvent : VGameEventBase<AutoPopEvent, GameEvents::PopupEventBase> {};

  // Stores the view as the dialog's view (none when it is not a TView).
  virtual void SetView(TView* v) { StoreView(v); }
  void SetView(ViewBase* v) override { SetView(dynamic_cast<TView*>(v)); }
  TView* View() const { return dynamic_cast<TView*>(VGameDialogBase::View()); }
};

// True when C derives GameViewDialogBase over its declared view class.
template <class C>
constexpr bool kHasTypedView = requires { typename C::ViewType; } &&
                               std::is_base_of_v<GameViewDialogBase<typename C::ViewType>, C>;
