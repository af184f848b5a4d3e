/*
 * Keeps two maps, class to resource name and name to class, inside the current engine's
 * UiRegistryState. Building that state loads the fixed table, and since every access goes through
 * UiRegistryState::Get, later registrations land on top of the fixed rows. A failed lookup logs an
 * error and returns an empty name or null, which callers must check.
 */
#include "ui/registry/ui_names.h"

#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/registry/dialog_declarations.h"
#include "ui/registry/ui_registry_state.h"

namespace {

// The fixed table, in order: a name given to two classes maps back to the later one.
std::vector<std::pair<const DialogClass*, const char*>> FixedTable() {
  return {
      {DialogClass::Of<ShopDialog>(), "Main_Shop_Dialog"},
      {DialogClass::Of<VMainLoadingDialog>(), "Main_Loading_Dialog"},
      {DialogClass::Of<MainChangeDialog>(), "Main_Change_Dialog"},
      {DialogClass::Of<PurchaseSuccessDialog>(), "Main_Purchase_Success_Dialog"},
      {DialogClass::Of<VCommonMessageDialog>(), "Common_Message_Text_Dialog"},
      {DialogClass::Of<RatingDialog>(), "Main_Rate_Dialog"},
      {DialogClass::Of<FeedbackDialog>(), "Main_Feedback_Dialog"},
      {DialogClass::Of<VMainDataChangeDialog>(), "Main_Data_Change_Dialog"},
      {DialogClass::Of<VMainDataConfirmDialog>(), "Main_Data_Confirm_Dialog"},
      {DialogClass::Of<MainAccoundDialog>(), "Main_Account_Dialog"},
      {DialogClass::Of<VMainVideoCoinDetailDialog>(), "Main_Video_Dialog"},
  };
}

}  // namespace

// Writes the maps directly: SetMapping would ask the engine for this same service while it is
// still being built.
UiRegistryState::UiRegistryState(engine::Engine&) {
  const auto table = FixedTable();
  for (const auto& [type, name] : table) type2Name[type] = name;
  for (const auto& [type, name] : table) name2Type[name] = type;
}

// A null class is accepted and takes the same error path as an unregistered one.
std::string UINames::Get(const DialogClass* type) {
  UiRegistryState& state = UiRegistryState::Get();
  if (type)
    if (auto it = state.type2Name.find(type); it != state.type2Name.end()) return it->second;
  engine::Log::Error("cant find the dialog type for :" + (type ? type->name : std::string("null")));
  return {};
}

const DialogClass* UINames::Get(std::string_view name) {
  UiRegistryState& state = UiRegistryState::Get();
  if (auto it = state.name2Type.find(name); it != state.name2Type.end()) return it->second;
  engine::Log::Error("cant find the dialog type for :" + std::string(name));
  return nullptr;
}

// Order matters where names collide. The fixed table gives "Main_Video_Dialog" to
// VMainVideoCoinDetailDialog; the declaration of MainVideoDialog comes later, so the name then
// leads to MainVideoDialog.
void UINames::Reigister() {
  for (const DialogAssetNameAttribute& declaration : DialogDeclarations()) {
    engine::Log::Info(declaration.DialogType->name);
    declaration.Register();
  }
}

void UINames::AddFixedEntry(const DialogClass* type, const char* name) { Modify().SetMapping(type, name); }

UINames::UINamesModify& UINames::Modify() { return UiRegistryState::Get().modify; }

// Only the two entries keyed by this class and this name change. A class that loses its name to
// another still finds that name through type2Name, and an earlier name of this class still leads
// back to it.
void UINames::UINamesModify::SetMapping(const DialogClass* type, const std::string& name) {
  UiRegistryState& state = UiRegistryState::Get();
  state.type2Name[type] = name;
  state.name2Type[name] = type;
}
