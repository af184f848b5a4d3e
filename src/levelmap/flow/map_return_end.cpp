// How a return to the map ends: the next chapter, the master level or the next level's pre-level
// dialog; then the map pop-ups and, once they are done, a decoration's line.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "foundation/context/game_context.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "foundation/core/routine_operation.h"
#include "foundation/core/wait_anim_finish.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/aquarium_events.h"
#include "levelmap/flow/game_logic.h"
#include "levelmap/flow/map_screen_link.h"
#include "levelmap/from_place_define.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_events.h"
#include "levelmap/level_map_logic.h"
#include "puzzle_dialogs/pre_game_dialog.h"
#include "puzzle_dialogs/round_tracking.h"
#include "puzzle/model/game_events.h"
#include "ui/audio/audio_manager.h"
#include "ui/common/change_dialog.h"
#include "ui/common/message_dialog.h"
#include "ui/registry/popup_events.h"
#include "ui/stack/ui_events.h"
#include "ui/stack/ui_manager.h"
#include "ui/widgets/clip_helpers.h"

namespace {

constexpr const char* kMasterEffect = "Templates/master_level_unlock";
// The tutorial step that takes the map element after a young player's clear, and the last level
// that waits for it.
constexpr const char* kMapElementStep = "step22";
constexpr int kLastTutorialMapLevel = 7;

ILevelMapScene& Scene() { return LevelMapContext::Instance()->Scene(); }
UserData& Record() { return *LevelMapContext::Instance()->record; }

// Without a config the level is 0, so the comparisons with the player's level below do not hold
// the daily challenge back.
int DailyUnlockLevel() {
  VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  return config ? config->DailyUnlockLevel : 0;
}

void SendFunctionUnlock(std::string name, std::vector<std::string> params) {
  std::shared_ptr<GameEvents::FunctionUnlock> e = GameEvents::FunctionUnlock::Create();
  e->Id = std::move(name);
  e->Params = std::move(params);
  VEventManager::Instance()->Send(e);
}

}  // namespace

void VGameLogic::OnSwitchToMapFinished() {
  engine::Log::Info("[GameLogic][SwitchToMapDialog]OnSwitchToMapFinished");
  // With the handle emptied, ClearSwitchToLevelMapTask neither stops this routine nor clears the
  // task queue.
  switchRoutine = {};  // the queue's routine is ending on its own
  // Done before any follow-up: the chapter unlock sends a new SwitchToLevelMap, which has to find
  // no running return and no saved request. The two unlock flags and currentLevel are members of
  // the logic, not of the run, and survive this.
  ClearSwitchToLevelMapTask();
  VGameDialogBase* mapDialog = VUIManager::Instance()->FindDialogByName(kMapDialog);
  if (unlockChapter) {
    const int level = currentLevel;
    engine::Ref<VGameLogic> self(this);
    engine::Ref<VGameDialogBase> map(mapDialog);
    // A chain of callbacks. For level 41 the view goes to 40, the last level of the old chapter,
    // the map dialog plays the unlock, the decoration reward of 40 is requested, and a second
    // return to 41 is sent as if from a clear. With the chest taken by the first return,
    // unlockChapter is false the second time and that return ends at the pre-level dialog.
    Scene().FocusLevel(level - 1, false, [self, map, level] {
      MapScreenLink::UnlockChapter(map.Get(), [self, level] {
        VGameLogic* logic = self.Get();
        if (!logic) return;
        logic->GetEventComp()->Send(LevelMapEvents::TakeChapterDecorationRewardByLevel::Create(level - 1));
        logic->GetEventComp()->Send(GameEvents::SwitchToLevelMap::Create(level, false, FromPlaceDefine::PuzzleGameClear));
      });
    });
    return;
  }
  if (!unlockMaster) {
    // The second argument is true just for a return from a cleared level; an empty fromPlace
    // compares unequal and counts as not cleared.
    ShowPreGameDialog(currentLevel, fromPlace == FromPlaceDefine::PuzzleGameClear);
    return;
  }
  UnlockMaster(mapDialog);
}

void VGameLogic::UnlockMaster(VGameDialogBase* mapDialog) {
  if (VAudioManager* audio = VAudioManager::Instance(); audio && audio->IsInited()) audio->PlaySound("master_level_open");
  engine::Ref<VGameLogic> self(this);
  // Shared by the normal end of the effect and by its failure, so a missing effect costs the
  // player the animation but not the dialog that follows. The effect is destroyed even when the
  // logic is already gone.
  auto after = [self](engine::Ref<engine::GameObject> effect) {
    if (engine::GameObject* e = effect.Get()) engine::Destroy(e);
    VGameLogic* logic = self.Get();
    if (!logic) return;
    Scene().Refresh(Record().Level());
    logic->ShowPreGameDialog(logic->currentLevel, true);
  };
  engine::GameObject* effect =
      mapDialog ? engine::Engine::Current().GetResources().Instantiate(kMasterEffect, mapDialog->SceneObject()) : nullptr;
  ShowMoveShowObject* show = effect ? effect->GetComponentInChildren<ShowMoveShowObject>(true) : nullptr;
  // `effect` may be null here, or present without a usable animation; `after` accepts both, since
  // it tests the handle before destroying anything.
  if (!show || !show->anime) {
    engine::Log::Error(std::string("[GameLogic] no master unlock effect: ") + kMasterEffect);
    after(engine::Ref<engine::GameObject>(effect));
    return;
  }
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&effect->transform())) rect->SetAnchoredPosition({0, 0});
  engine::Ref<engine::GameObject> held(effect);
  KivSDK::WaitAnimFinish(show->anime.Get(), {}, [after, held] { after(held); }, this);
}

// --- the next level's dialog -------------------------------------------------------------------

void VGameLogic::ShowPreGameDialog(int level, bool isFinishLevel) {
  // Without a clear the map just moves to the player's own level, not to `level`, and is then
  // released for the pop-ups, with no pre-level dialog. After a clear, AfterClearMove decides what
  // is opened.
  engine::Ref<VGameLogic> self(this);
  if (!isFinishLevel) {
    Scene().MoveToLevel(Record().Level(), [self] {
      if (VGameLogic* logic = self.Get()) logic->ReleaseMapAndPopups(false);
    });
    return;
  }
  Scene().FocusCurrentLevel(false, [self, level] {
    if (VGameLogic* logic = self.Get()) logic->AfterClearMove(level);
  });
}

// Ends in one of three ways: the master challenge box, the pre-level dialog, or the released map
// when the tutorial step did not run. The map is released on each of these, and not before the
// move to the player's level has ended.
void VGameLogic::AfterClearMove(int level) {
  engine::Ref<VGameLogic> self(this);
  if (currentLevel > VTableUtil::MaxLevelID()) {  // a master level
    Scene().MoveToLevel(Record().Level(), [self] {
      VGameLogic* logic = self.Get();
      if (!logic) return;
      MapScreenLink::Release(MapScreenLink::Top());
      VCommonMessageDialog* box = VCommonMessageDialog::CreateWithOneBtn(
          true,
          [self](VCommonMessageDialog::ButtonName button, VCommonMessageDialog* d) {
            VGameLogic* logic = self.Get();
            if (!logic) return;
            // Any button but CLOSE starts the first master level: with a highest level of 500 that
            // is 501. CLOSE pops the box first and starts the pop-ups from the pop's callback, so
            // they do not appear over it.
            if (button != VCommonMessageDialog::ButtonName::CLOSE) {
              logic->GetEventComp()->Send(GameEvents::SwitchToPuzzleGame::Create(VTableUtil::MaxLevelID() + 1, "AutoPopEvent"));
              return;
            }
            VUIManager::Instance()->PopDialog(d, [self] {
              if (VGameLogic* l = self.Get()) l->StartRoutine(l->TriggerPopupUntilIntroAllDone(true));
            });
          },
          false);
      if (box)
        box->SetContent("TID_CODE_MASTER_CHALLENGE_TITLE", "TID_CODE_MASTER_CHALLENGE_DESC", "TID_CODE_MASTER_CHALLENGE_GO")
            ->SetImage0("master_open_icon");
    });
    return;
  }
  const int playerLevel = Record().Level();
  RoundTracking::LevelClearStep("map_ani_unlock");
  Scene().MoveToLevel(playerLevel, [self, playerLevel, level] {
    if (!self.Get()) return;
    // A player at level 7 or below who has not finished the map element step is led through it
    // first; from level 8 on, or with the step done, the decoration reward is taken and the dialog
    // follows directly.
    if (Ports::Tutorial().IsIntroFinished(kMapElementStep) || playerLevel > kLastTutorialMapLevel) {
      Scene().AutoTakeDecoUnlockReward(playerLevel, [self, level] {
        if (VGameLogic* logic = self.Get()) logic->OpenPreGameDialog(level);
      });
      return;
    }
    Ports::Tutorial().TriggerIntro(IntroTrigger::MapElementUnlock);
    // Called after the trigger above, so that it waits for the intro that trigger may have
    // started. The callback gets the step that ran, which can be null, and the pre-level dialog
    // follows for the map element step alone, one second later.
    Ports::Tutorial().DoAfterRuningIntro(self.Get(), [self, level](const VIntroStep* step) {
      VGameLogic* logic = self.Get();
      if (!logic) return;
      if (step && step->Id == kMapElementStep) {
        ComponentUtilExt::Delay(logic, 1, [self, level] {
          if (VGameLogic* l = self.Get()) l->OpenPreGameDialog(level);
        });
        return;
      }
      // No step took the map element: without a pre-level dialog the map must not stay untouchable.
      engine::Log::Info("[GameLogic] no map element step ran: the map is released");
      logic->ReleaseMapAndPopups(false);
    });
  });
}

void VGameLogic::OpenPreGameDialog(int level) {
  RoundTracking::LevelClearStep("enter_pre_level");
  MapScreenLink::Release(MapScreenLink::Top());
  std::unique_ptr<GroupInfo> group = LevelMapLogic::Instance()->GetGroupInfoByLevel(level);
  // A level without a group opens no dialog and takes the same way out as a failed push: the
  // pop-ups run at once. The map was released above, so it stays usable in both cases.
  auto* pre = group ? VUIManager::Instance()->PushDialog<MainPreGameDialog>(MainPreGameDialog::AssetName) : nullptr;
  if (!pre) {
    engine::Log::Error("[GameLogic] no pre-level dialog for level " + std::to_string(level));
    StartRoutine(TriggerPopupUntilIntroAllDone(false));
    return;
  }
  engine::Ref<VGameLogic> self(this);
  // When the dialog finishes with this callback the pop-ups start with `true`, which reaches them
  // as fromClosePreGame; the failure path above passes false, as nothing was closed.
  pre->Initialize(*group, "auto", [self] {
    if (VGameLogic* logic = self.Get()) logic->StartRoutine(logic->TriggerPopupUntilIntroAllDone(true));
  });
}

void VGameLogic::ReleaseMapAndPopups(bool closeDialog) {
  MapScreenLink::Release(MapScreenLink::Top());
  StartRoutine(TriggerPopupUntilIntroAllDone(closeDialog));
}

// --- the map pop-ups ---------------------------------------------------------------------------

bool VGameLogic::CheckFeedFishUnlock() const {
  // A preference that was never written reads as 0, so it counts as not yet introduced.
  return Ports::Aquarium().IsFeedUnlocked() && Ports::Aquarium().CanFeed() &&
         KivSDK::GameContext::Current().Prefs().GetInt("feed_fish", 0) == 0;
}

// Holds until the tutorial step is finished, so the unlock is announced again on later returns if
// the player left before completing it.
bool VGameLogic::CheckDailyChallengeUnlock() const {
  return Record().Level() >= DailyUnlockLevel() && !Ports::Tutorial().IsIntroFinished("step15");
}

// Announces newly unlocked functions one after the other, waits until the tutorial is idle and
// then asks for the map pop-ups. It is a coroutine and has to be started with StartRoutine; the
// caller does not wait for it.
engine::Routine VGameLogic::TriggerPopupUntilIntroAllDone(bool closeDialog) {
  const bool feed = CheckFeedFishUnlock();
  const bool daily = CheckDailyChallengeUnlock();
  // With both unlocks due, feeding goes first and the daily one is marked as pending meanwhile.
  // The mark is taken back once the daily unlock has been sent.
  if (feed && daily) Ports::Tutorial().SetHavePendingIntro(true);
  if (feed) {
    VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
    SendFunctionUnlock("feed_fish", {std::to_string(config ? config->FeedCd / 3600 : 0)});
    // The waits below apply just when the tutorial is running after the unlock was sent; otherwise
    // the feeding event might not come, and the routine would stand still without reaching the
    // pop-ups.
    if (Ports::Tutorial().IsRuning()) {
      WaitForTask stepOver([this](WaitForTask::Handle h) { Ports::Tutorial().AfterRuningIntro(this, [h] { h.Done(); }); });
      co_await stepOver;
      std::string posDialog;
      {
        // The finished feeding names the dialog it happened in. An empty name means there is none
        // to wait for; otherwise the next wait ignores other dialogs' closing and ends with that
        // one's.
        WaitforGameEvent<GameEvents::FeedFishFinished> fed([&posDialog](GameEvents::FeedFishFinished& e) {
          posDialog = e.posDialogName;
          return true;
        });
        co_await fed;
      }
      if (!posDialog.empty()) {
        WaitforGameEvent<VUIEvents::DialogPopFinish> closed(
            [posDialog](VUIEvents::DialogPopFinish& e) { return e.dialogName == posDialog; });
        co_await closed;
      }
    }
  }
  if (daily) {
    SendFunctionUnlock("daily_challenge", {});
    Ports::Tutorial().SetHavePendingIntro(false);
  }
  // Also covers a step that the daily unlock has just started, and is passed through on returns
  // without any unlock.
  WaitForTask noStep([this](WaitForTask::Handle h) { Ports::Tutorial().AfterRuningIntro(this, [h] { h.Done(); }); });
  co_await noStep;
  // The waits can take long, and the player may have started another switch by now. The pop-ups
  // are then dropped for this time, not put off.
  if (MainChangeDialog::IsShowing()) co_return;
  auto args = std::make_shared<GameEvents::MapDialogPopupArgs>();
  args->fromClosePreGame = closeDialog;
  VEventManager::Instance()->Send(GameEvents::TriggerPopup::Create(PopupCondition::MAP_DIALOG, args));
}

void VGameLogic::TriggerMapInPopup(VGameDialogBase*, bool closeDialog) {
  StartRoutine(TriggerPopupUntilIntroAllDone(closeDialog));
}

// Picks a decoration's line by where the player came from, once the map pop-ups are done; other
// pop-up conditions are ignored.
void VGameLogic::OnTriggerPopupDone(const GameEvents::TriggerPopupDone& evt) {
  if (evt.condition != PopupCondition::MAP_DIALOG) return;
  MapUnlockObject* talker = Scene().FindTalkDecosInScreen();
  // The daily challenge counts as open when the player has reached its level and has not yet
  // passed today's.
  const bool challengeOpen =
      Record().Level() >= DailyUnlockLevel() && !Ports::Daily().IsDailyChallengePassed(TodayDayId());
  const std::string from = fromPlace.value_or("");
  TalkState state = TalkState::none;
  // Example: leaving a level midway with today's challenge still open gives
  // tal_stop_game_challenge, and tal_stop_game once it is passed. A from-place not listed here
  // leaves the state at none, and no talk event is sent.
  if (from == FromPlaceDefine::GameEntry) state = TalkState::talk_welcome;
  else if (from == FromPlaceDefine::PuzzleGameInterrupt)
    state = challengeOpen ? TalkState::tal_stop_game_challenge : TalkState::tal_stop_game;
  else if (from == FromPlaceDefine::PuzzleGameClear)
    state = challengeOpen ? TalkState::talk_close_pre_challenge : TalkState::talk_close_pre;
  if (state == TalkState::none) return;
  GetEventComp()->Send(LevelMapEvents::ShowDecorationTalk::Create(talker, true, state));
}
