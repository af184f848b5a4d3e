// MainLevelMapDialog ("Main_Map_Dialog"): the screen of the level map, a full-screen layer over the
// chapter map scene. Drags on its touch area scroll the map, taps open groups, chests and decorations;
// it hides under the dialogs of the manual-hide list and follows the map's pop-up runs. The screen
// flow pushes it as the bottom dialog on every return to the map and calls Init, then DialogInitFinish.
// Set-up, taps and the album bubble: main_level_map_dialog.cpp; buttons: main_level_map_buttons.cpp;
// decoration talk and finger: main_level_map_talk.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "levelmap/dialogs/main_level_map_view.h"
#include "levelmap/journey_records.h"
#include "levelmap/level_map_events.h"
#include "online/social_props.h"
#include "ui/stack/game_view_dialog_base.h"

class LevelGroupItem;
class MapUnlockObject;
class VIdleTrigger;
namespace engine {
struct PointerEventData;
}

class MainLevelMapDialog : public GameViewDialogBase<MainLevelMapView> {
 public:
  static constexpr const char* kAssetName = "Main_Map_Dialog";
  static constexpr const char* kClickClip = "level_current_click";
  static constexpr const char* kAlbumAppear = "unlock_item_bubble_appear";
  static constexpr const char* kAlbumDisappear = "unlock_item_bubble_disappear";
  static constexpr const char* kFocusDisappear = "focus_left_button_disappear";

  // Screen flow
  // Right after the push; the flow passes no appear callback and then disables the touch.
  void Init(ChapterInfo* chapter, const std::string& fromPlace, std::function<void()> onAppearFinish);
  // The return to the map has run: touch on, the finger guide starts.
  void DialogInitFinish();
  // The next-chapter button's unlock clip, then `onFinish` (at once when it has nothing to play).
  void UnlockChapter(std::function<void()> onFinish);

  // Touch (from the touch area's drag handler)
  void OnTouchBegan(engine::PointerEventData& e);
  void OnTouchMoved(engine::PointerEventData& e);
  void OnTouchEnded(engine::PointerEventData& e);
  void OnClicked(engine::PointerEventData& e);

  // Taps
  void ClickLevelPoint(LevelGroupItem& item);
  void EnterGame(const GroupInfo& group, const std::string& reason);

  // Album bubble
  void ShowAlbum(LevelGroupItem& item);
  void HideAlbum();

  // Buttons (main_level_map_buttons.cpp)
  void InitMapUI();
  void InitButtons();
  void UpdateChapterButton();
  void UpdateFocusButton();
  void RefreshSocialPhoto(VSocialProps::IsFBLoggedIn* evt);
  void OnBtnFocus();
  void OnBtnDailyChanllenge();
  void OnOnkeyGetReward();
  void OnClickHandbookButton();

  // Decoration talk and finger (main_level_map_talk.cpp)
  // Talk listeners and the idle trigger; the last step of Init.
  void InitDecorations();
  // Starts the finger guide routine; from DialogInitFinish.
  void StartLevelIntro();
  // Keeps the open talk bubble on its talker; every frame while the map is loaded.
  void UpdateTalkRootPosition();
  // A talk request of the whole system: filtered (automatic ones only when nothing else goes on and
  // the cool-down has passed), then shown.
  void OnShowDecorationTalk(LevelMapEvents::ShowDecorationTalk& request);
  // Opens the bubble beside the talker with a line for the occasion; it closes 3 s after the latest talk.
  void ShowTalk(MapUnlockObject* talker, bool automatic, TalkState state);
  // The finger waits: a touch is down, another dialog is on top, the map is busy, a tutorial step
  // runs, or the touch is off.
  bool DisabledFingerIntro() const;
  VIdleTrigger* IdleTrigger() const { return idleTrigger.Get(); }
  MapUnlockObject* CurrentTalker() const { return currentTalker.Get(); }
  bool IsShowLeft() const { return isShowLeft; }
  engine::Transform* FingerTarget() const { return _bindingTarget.Get(); }

  // Dialog slots
  void OnLoseTop(VGameDialogBase* newTop) override;
  void OnBecomeTop(VGameDialogBase* oldTop) override;
  void OnBackKey() override;
  void OnAppearFinished() override;
  void ShowWithAnimation(std::function<void()> callback, const std::string& clipName = {}) override;
  void HideWithAnimation(std::function<void()> callback, bool destroy) override;

  // State
  ChapterInfo* CurrentChapter() const { return currentChapter; }
  const std::string& FromPlace() const { return fromPlace; }
  int PopupStatus() const { return _displayStatus; }
  bool Appeared() const { return _appeared; }
  float CurrentLevelSide() const { return currentLevelSide; }
  bool UserInput() const { return _userInput; }
  LevelGroupItem* AlbumItem() const;
  // The daily challenge is open to the player and today's is not passed.
  static bool DailyChallengeWaiting();
  // A world point of the map turned into a local point of this dialog's rectangle.
  bool ScreenToDialogLocal(engine::Vector3 world, engine::Vector2& local) const;
  engine::GameObject* FishIconObject() const { return fishIconObject.Get(); }

  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void ShowDialog();
  void OpenChest(LevelGroupItem& item, const LevelInfo& chest);
  void AfterChestClosed(const LevelInfo& chest);
  void UpdateAlbumSide(bool empty);
  void UpdateAlbumRootPosition();
  void PokeFish(const engine::PointerEventData& e);
  void Prompt(const std::string& textId);
  void PlayClip(engine::GameObject* object, const std::string& clip, std::function<void()> then);
  void HideFocusButton(int side);
  // Buttons
  void InitDailyChallenge();
  void InitBeginnerPack();
  void InitVideoButton();
  static engine::Routine CheckBeginnerPackEntry(engine::Ref<MainLevelMapDialog> self);
  void UpdateFeedButton();
  void PlayFeedClip(const char* clip);
  void FeedFromMap();
  bool DecoRewardButtonWanted() const;
  void InitDecoRewardButton();
  void RefreshDecoRewardButton();
  void InitHandbookButton();
  void ShowHandbookButton();
  // Decoration talk and finger (main_level_map_talk.cpp)
  void ResetIdleTrigger();
  void OnIdleToLong();
  void UpdateTalkSide();
  void CloseTalk();
  static engine::Routine CheckLevelIntro(engine::Ref<MainLevelMapDialog> self);
  void StepLevelIntro();
  void ShowFingerOn(engine::Transform* target, bool mirrored);
  void MoveFingerOnto(const engine::Transform& target);

  ChapterInfo* currentChapter = nullptr;
  std::function<void()> onAppearFinish;
  std::string fromPlace;
  engine::Ref<ChapterButton> prevButton, nextButton;
  float currentLevelSide = 0;
  bool useSocialPhoto = false;
  bool _appeared = false;
  int _displayStatus = 0;
  std::array<bool, 2> _playfocusAnim{false, false};
  bool _userInput = false;
  engine::Ref<engine::Transform> _bindingTarget;
  engine::Vector3 albumOffset{};
  engine::Ref<engine::GameObject> fishIconObject;
  engine::Ref<LevelGroupItem> currentLevelItem;
  // Decoration talk and finger
  engine::Ref<VIdleTrigger> idleTrigger;
  engine::Ref<MapUnlockObject> currentTalker;
  bool isShowLeft = false;
  float offsetX = 0;
  engine::Vector2 talkOffset{};
  int64_t dialogTimeStamp = 0;  // local clock seconds of the last talk shown
  int64_t timeStamp = 0;        // local clock seconds when the bubble last opened
  float _levelIntroTimer = 0;
};
