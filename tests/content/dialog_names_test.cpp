// Every dialog the game can push by name has its scene file under resources/Dialogs: the declarations, the
// fixed name table, the screens' own asset names and the "Dialogs/..." paths in the code.
#include <gtest/gtest.h>

#include "content/resource_scan.h"
#include "engine/assets/resources.h"
#include "support/engine_fixture.h"
#include "ui/registry/dialog_declarations.h"
#include "ui/registry/popup_events.h"
#include "ui/registry/ui_registry_state.h"

namespace {

using content::Use;

class DialogNames : public testing_support::EngineTest {
 protected:
  bool Shipped(const std::string& name) { return Eng().GetResources().HasPrefab("Dialogs/" + name); }
};

TEST_F(DialogNames, EveryRegisteredDialogHasItsSceneFile) {
  std::vector<Use> uses;
  for (const DialogAssetNameAttribute& declaration : DialogDeclarations())
    uses.push_back({declaration.AssetName, "the dialog declarations"});
  for (const auto& [name, type] : UiRegistryState::Get().name2Type) uses.push_back({name, "the UINames table"});
  for (const auto& [name, event] : PopupConfig::PopupEventMap())
    if (!content::DialogsStillToCome().contains(name)) uses.push_back({name, "the pop-up map"});
  ASSERT_GT(uses.size(), 20u);
  EXPECT_EQ(content::Missing(uses, [this](const std::string& name) { return Shipped(name); }), "");
  for (const std::string& name : content::DialogsStillToCome())
    EXPECT_FALSE(Shipped(name)) << name << " is shipped now: take it off the list of dialogs still to come";
}

TEST_F(DialogNames, EveryDialogNamedInCodeHasItsSceneFile) {
  std::vector<Use> uses = content::FindInSources(std::regex(R"re("Dialogs/([^"]+)")re"));
  // The screens registered by the subsystems above the dialog stack name themselves.
  for (Use use : content::FindInSources(std::regex(R"re(\bk\w*Asset(?:Name)?\s*=\s*"([^"]+)")re"))) uses.push_back(use);
  // Dialogs pushed by name: PushDialog("Main_Map_Dialog"), PushOverlayDialog("Main_Change_01_Dialog").
  for (Use use : content::FindInSources(std::regex(R"re(\bPush\w*Dialog\(\s*"([^"]+)")re"))) uses.push_back(use);
  ASSERT_GT(uses.size(), 8u);
  std::erase_if(uses, [](const Use& use) { return content::DialogsStillToCome().contains(use.name); });
  EXPECT_EQ(content::Missing(uses, [this](const std::string& name) { return Shipped(name); }), "");
}

}  // namespace
