// The dialog name registry, the pop-up request map, every registered resource, the notch inset and the
// language picker.
#include <gtest/gtest.h>

#include "device/platform_utils.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/texts/game_settings.h"
#include "gamedata/texts/localization_manager.h"
#include "gamedata/texts/localize_label.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/dialogs/declared_dialogs.h"
#include "ui/dialogs/language_dialog.h"
#include "ui/registry/dialog_declarations.h"
#include "ui/registry/ui_registry_state.h"
#include "ui/widgets/text_widgets.h"
#include "ui/ui_stack_fixture.h"

namespace ui_testing {
namespace {

// Registration fills one shared UiRegistryState, and the tests check it from several sides. One
// compares its maps before and after a second registration, another loads a dialog for each name
// it holds, and the last maps a class to a fixture asset before pushing it.
class DialogRegistryTest : public UiStackTest {};

TEST_F(DialogRegistryTest, SharedNamesMapBackToTheLaterClassWhileEachClassKeepsItsOwn) {
  // Two classes share Main_Video_Dialog. The name can lead back to one type only, here
  // MainVideoDialog, while the lookup by class keeps a row for both, so the two directions are not
  // inverses of each other.
  EXPECT_EQ(UINames::Get("Main_Video_Dialog"), DialogClass::Of<MainVideoDialog>());
  EXPECT_EQ(UINames::Get<VMainVideoCoinDetailDialog>(), "Main_Video_Dialog");
  EXPECT_EQ(UINames::Get<MainDialog>(), "Main_Dialog");
  EXPECT_EQ(UINames::Get("Nothing"), nullptr);
  EXPECT_TRUE(log_.Contains("cant find the dialog type for :Nothing"));
}

TEST_F(DialogRegistryTest, RegisteringTwiceChangesNothingAndTheOwnPopupRowsStay) {
  UiRegistryState& state = UiRegistryState::Get();
  // auto copies the three maps, while state stays a reference to the live ones, so the comparisons
  // below see whatever the second registration changes.
  auto names = state.type2Name;
  auto types = state.name2Type;
  auto popups = state.popupEventMap;
  UINames::Reigister();
  EXPECT_EQ(state.type2Name, names);
  EXPECT_EQ(state.name2Type, types);
  EXPECT_EQ(state.popupEventMap, popups);

  const PopupConfig::EventMap& map = PopupConfig::PopupEventMap();
  // The values are addresses of event type objects, so a row matches only if it points to the very
  // same object.
  EXPECT_EQ(map.at("Main_Package_Dialog"), &EventTypeOf<GameEvents::PopPack>());
  EXPECT_EQ(map.at("Main_Notification_Dialog"), &EventTypeOf<GameEvents::PopNotification>());
  EXPECT_EQ(map.at("Main_Comeback_Reward_Dialog"), &EventTypeOf<MainComebackRewardDialog::AutoPopEvent>());
  EXPECT_FALSE(map.contains("Main_Dialog")) << "a dialog without an automatic listener is no candidate";
  // An extra row would pass the lookups above and fail only here.
  EXPECT_EQ(map.size(), 7u + 3u);
}

TEST_F(DialogRegistryTest, AComebackRequestReachesTryShowDirectly) {
  std::shared_ptr<GameEvents::PopupEventBase> request = PopupConfig::NewRequest("Main_Comeback_Reward_Dialog");
  ASSERT_NE(request, nullptr);
  ASSERT_TRUE(request->callback);
  // With pop true the first call logs its line; pop is false afterwards, so the second call adds
  // none and the count stays at 1.
  request->pop = true;
  request->callback(*request);
  request->callback(*request);
  EXPECT_FALSE(request->pop);
  EXPECT_EQ(log_.Count("MainComebackRewardDialog.TryShow: not due"), 1);
  // The request was called by hand and never sent, so the test itself gives it back to the pool
  // and must not use it after this line.
  VEventObjectPool::Instance().Free(request);
  EXPECT_EQ(PopupConfig::NewRequest("Main_Dialog"), nullptr);
}

TEST_F(DialogRegistryTest, EveryRegisteredNameLoadsItsFile) {
  for (const auto& [name, type] : UiRegistryState::Get().name2Type) {
    // The fixture's own names are skipped here but still count in the total of 23 below.
    if (name.starts_with("UiTests/")) continue;
    SCOPED_TRACE(name);
    VGameDialogBase* d = VUIManager::LoadDialogFromAsset(manager_->contentTrans(), name, type);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DialogName(), name);
    EXPECT_NE(d->View(), nullptr);
    // A dialog loaded this way is on no stack, so no pop will remove it and the loop has to.
    engine::Destroy(&d->gameObject());
  }
  // Those of the interface framework and the fixture's; the level screens, the dialogs around a level,
  // the map screen with its map book, the daily content, the notification dialogs and the tutorial's guides
  // and how-to-play pages register with their own libraries.
  EXPECT_EQ(UiRegistryState::Get().name2Type.size(), 23u);
}

TEST_F(DialogRegistryTest, ANotchedPortraitScreenInsetsTheTopBy65Units) {
  EXPECT_FALSE(VPlatformUtils::Instance().IsIPhoneX());
  EXPECT_EQ(VUIManager::GetIPhoneXOffset(), 65);
  engine::Screen::Get().SetSafeArea(engine::Rect{0, 102, 1080, 1818 - 102});
  // The same call gave false above, so the answer has to follow the current safe area; a value
  // kept from the first call would fail here.
  EXPECT_TRUE(VPlatformUtils::Instance().IsIPhoneX());
  manager_->FixIPhoneXOffset();
  engine::Vector2 root = manager_->rootCanvas()->CanvasSize();
  EXPECT_EQ(manager_->GetCanvasSize().y, root.y - 65);
  EXPECT_EQ(manager_->GetCanvasSize().x, root.x);
  EXPECT_EQ(manager_->rectTransform()->OffsetMax().y, -65);

  auto& full = engine::RectTransform::CreateObject("Full", &manager_->contentTrans()->gameObject());
  // Anchors at both corners with a zero size delta make the child exactly as large as its parent.
  full.SetAnchorMin({0, 0});
  full.SetAnchorMax({1, 1});
  full.SetSizeDelta({0, 0});
  VUIManager::IgnoreIPhoneXOffset(full.gameObject().AddComponent<engine::Canvas>());
  // The child grows by 65 at each end, 2 x 65 = 130: its top edge climbs back over the inset and
  // its bottom edge drops 65 below the parent's.
  EXPECT_EQ(full.SizeDelta().y, 130);
  EXPECT_EQ(full.OffsetMax().y, 65);
  EXPECT_EQ(full.OffsetMin().y, -65);
}

// The picker's choice reaches the settings and the texts: a label and a widget label follow it.
TEST_F(DialogRegistryTest, PickingALanguageRenewsTheLabelsAndCloses) {
  ASSERT_TRUE(VTableManager::Instance().LoadTables(VTableManager::ResourceProvider(0)));
  VLocalizationManager::Instance()->Init();
  auto& holder = engine::RectTransform::CreateObject("Labels", &manager_->contentTrans()->gameObject());
  auto& plain = engine::RectTransform::CreateObject("Plain", &holder.gameObject());
  auto& selected = engine::RectTransform::CreateObject("Selected", &holder.gameObject());
  // The text id is given once. The label has to keep it, since nothing sets this text again after
  // the language changes.
  VLocalizeLabel::SetText(*plain.gameObject().AddComponent<engine::Text>(), "TID_UI_YES");
  TextSelector selector;
  selector._normal = selected.gameObject().AddComponent<engine::Text>();
  selector.SetLocalizationText("TID_CODE_LEFTTIME_DAY", 2, 3, 4);
  EXPECT_EQ(plain.gameObject().GetComponent<engine::Text>()->GetText(), "Yes");
  EXPECT_EQ(selector.text(), "2d 3h 4m");

  // The push finds its asset by class, so the mapping must change before it.
  UINames::Modify().SetMapping(DialogClass::Of<VLanguageDialog>(), "UiTests/Plain_Dialog");
  auto* dialog = manager_->PushDialog<VLanguageDialog>();
  ASSERT_NE(dialog, nullptr);
  // No frame runs after this call, so the setting, both labels and the start of the close must be
  // done before it returns.
  dialog->OnCHS();
  EXPECT_EQ(VGameSettings::Instance()->currentLanguage(), "CHS");
  EXPECT_EQ(plain.gameObject().GetComponent<engine::Text>()->GetText(), "是");
  EXPECT_EQ(selector.text(), "2天3时4分");
  EXPECT_TRUE(dialog->IsClosing());
}

}  // namespace
}  // namespace ui_testing
