// The three account dialogs: the choice between this device's save and the cloud save side by side,
// the confirmation of the picked save (or of another account's save on a switch), and the notice that
// the progress was changed on another device. They only show and report: what an answer does is the
// login flow's. The choice and the confirmation need an answer, so the back key does nothing on them;
// on the conflict notice it runs the notice's action like its buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "gamedata/service_events.h"
#include "ui/stack/game_view_dialog_base.h"

class UserData;

class DataChangeView : public DialogViewBase {
 public:
  std::vector<engine::Ref<engine::Text>> txtLevel;  // [0] this device, [1] cloud
  std::vector<engine::Ref<engine::Text>> txtCoin;
  std::vector<engine::Ref<engine::Text>> txtScore;  // held by the layout, never filled
  std::vector<engine::Ref<engine::Button>> buttons;  // [0] cloud, [1] this device

  void VisitFields(engine::Fields& fields) override;
};

class DataConfirmView : public DialogViewBase {
 public:
  engine::Ref<engine::Text> txtProgress, txtDesc;
  engine::Ref<engine::Text> txtLevelServer, txtCoinServer, txtLevelLocal, txtCoinLocal;
  engine::Ref<engine::GameObject> localBG, remoteBG;
  std::vector<engine::Ref<engine::Button>> buttons;  // [0] confirm, [1] back

  void VisitFields(engine::Fields& fields) override;
};

namespace account_dialogs {
// "group-place" of the record's level capped at the highest level: level 1 is "1-1", level 7 "3-1".
std::string LevelText(UserData& record);
std::string CoinText(UserData& record);
}  // namespace account_dialogs

class VMainDataChangeDialog : public GameViewDialogBase<DataChangeView> {
 public:
  static constexpr const char* kAssetName = "Main_Data_Change_Dialog";
  using Callback = std::function<void(VMainDataChangeDialog*, int index)>;

  // The game's record on the left ([0]), `userDataServer` on the right ([1]).
  static VMainDataChangeDialog* Show(UserData& userDataServer, Callback callback);
  // Index 0 chooses the cloud save, any other the local one; only the first click answers.
  void OnClick(int index);
  void Reset() { hasClicked = false; }
  void OnBackKey() override {}

  bool hasClicked = false;

 private:
  Callback callback;
};

class VMainDataConfirmDialog : public GameViewDialogBase<DataConfirmView> {
 public:
  using Callback = std::function<void(int index, VMainDataConfirmDialog*)>;

  static VMainDataConfirmDialog* Show(bool isServer, UserData& userData, KivSDK::CredentialType type,
                                      Callback callback, bool bindNew);
  // Index 0 confirms; only the first click answers, then the dialog closes.
  void OnClick(int index);
  static std::string GetPlatformName(KivSDK::CredentialType type);
  void OnBackKey() override {}

  bool hasClicked = false;

 private:
  Callback callback;
};

class VAccountConflictDialog : public GameViewDialogBase<CommonView> {
 public:
  static constexpr const char* kAssetName = "Main_Other_Login_Dialog";

  // Does nothing while a conflict notice shows (the new action is dropped).
  static void Show(std::function<void()> callback);
  static bool IsShowing();
  void OnClick();
  void OnBackKey() override { OnClick(); }

 private:
  std::function<void()> callback;
  bool answered = false;
};
