// The pre-level dialog "Main_Pre_Game_Dialog": one group of three levels with their stars and the
// selected level, the selected level's wheel letters sorted, a title, Play and the close button; in
// its decoration layer a mascot presents the chapter's decoration hint and, on entering a new chapter,
// trades the hints still held for coins. The trade is booked at once when the dialog opens (hints,
// coins and the new chapter in one change); the speech bubble only plays the coin flight, so closing
// early or a kill loses nothing. Only the close button runs the opener's close action.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "levelmap/journey_records.h"
#include "puzzle/screen/booster_btn.h"
#include "ui/stack/game_view_dialog_base.h"
#include "ui/widgets/skeleton_play.h"

class MainPreGameLevelView : public ViewBase {
 public:
  engine::Ref<engine::GameObject> Selected, StarOn, StarOff;
  engine::Button* ItemButton() const { return gameObject().GetComponent<engine::Button>(); }
  void VisitFields(engine::Fields& fields) override;
};

class MainPreGameView : public DialogViewBase {
 public:
  // One row style per letter count.
  struct Setting {
    int letterCount = 0;
    int spacing = 0;
    int fontSize = 0;
    float width = 0, height = 0;
    void VisitFields(engine::Fields& fields);
  };

  engine::Ref<engine::CanvasGroup> contentGroup;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Button> btnClose, btnPlay;
  engine::Ref<engine::GameObject> levelPassed, levelNewest;
  engine::Ref<engine::GameObject> letterTemplate;
  engine::Ref<engine::HorizontalLayoutGroup> letterGroupRoot;
  std::vector<engine::Ref<MainPreGameLevelView>> levelItems;
  engine::Ref<engine::Button> btnVideo;
  std::vector<Setting> settings;
  // Decoration layer
  engine::Ref<BoosterBtn> btnDecorHint;
  engine::Ref<engine::RectTransform> rtfCoinFlyTarget;
  engine::Ref<engine::Transform> coinFlyPoint;  // where the coins land, on the counter
  engine::Ref<engine::Text> txtCoinCount;
  engine::Ref<engine::CanvasGroup> cgDecorAnimMask;
  engine::Ref<engine::Animation> animDecor;
  float decreTime = 0.45f;
  engine::Ref<SkeletonPlay> dogSkel;
  engine::Ref<engine::Text> txtDecorBubble;
  engine::Ref<engine::Button> btnDecorBubble;
  engine::Ref<engine::GameObject> newDecorFx;
  engine::Ref<engine::Button> btnDogClick;
  engine::Ref<engine::Text> txtDogClickMessage;
  engine::Ref<engine::Button> btnPrebonus;
  engine::Ref<engine::GameObject> goDescRoot;

  void VisitFields(engine::Fields& fields) override;
};

class MainPreGameDialog : public GameViewDialogBase<MainPreGameView> {
 public:
  static constexpr const char* AssetName = "Main_Pre_Game_Dialog";
  static constexpr const char* kDogTalk[3] = {"TID_CODE_DECOR_HINT_DOG_DESC_1", "TID_CODE_DECOR_HINT_DOG_DESC_2",
                                              "TID_CODE_DECOR_HINT_DOG_DESC_3"};

  // Opening, by the opener right after the push
  void Initialize(const GroupInfo& group, const std::string& reason, std::function<void()> onClose);

  // Taps
  void OnClickItem(MainPreGameLevelView* item);
  void OnPlay();
  void OnDogClick();
  void OnDecorBubble();

  // State
  const LevelInfo* CurrentLevel() const { return currentLevel; }
  int CurrentIndex() const { return currentIndex; }
  bool IsCurrentGroup() const { return isCurrentGroup; }
  const std::string& OpenReason() const { return openReason; }
  const GroupInfo* Group() const { return group ? &*group : nullptr; }
  bool IsConverting() const { return converting; }

  // Dialog hooks
  bool CloseByMask() const override { return _closeByMask; }
  void OnAppearFinished() override;
  void OnDisappearFinished() override;
  void ShowWithAnimation(std::function<void()> callback, const std::string& clipName = {}) override;
  void HideWithAnimation(std::function<void()> callback, bool destroy) override;
  void OnDestroyed() override;

 private:
  void RefreshSelect(const LevelInfo* level, int index);
  void RefreshLetter(const LevelInfo* level);
  void RefreshTitle();
  void SetUpDecorButton();
  void DecorToCoin();
  void ShowDecorBubble();
  void RevealNewDecor();
  void EndDecorShow();
  void ResumeCoinSync();
  void SetMaskImage(bool on);
  bool DecorLayerActive() const;
  VTableBooster::EntryPtr ChapterDecorBooster(int chapterId) const;

  std::optional<GroupInfo> group;
  const LevelInfo* currentLevel = nullptr;
  int currentIndex = 0;
  bool isClickToClose = false;
  bool isCurrentGroup = false;
  std::vector<engine::GameObject*> letters;
  std::function<void()> onCloseAction;
  std::string openReason;
  bool _init = false;
  int _dogTalkIndex = 0;
  bool _closeByMask = false;
  // The trade of this opening: hints held before, coins paid, the chapter left behind.
  int heldHints = 0;
  int paidCoins = 0;
  int previousChapter = 0;
  bool converting = false;
  bool coinSyncPaused = false;
  std::unique_ptr<IBoosterOwner> boosterOwner;
};
