/*
 * Drives the level-clear screen from its opening clip to the move to the next screen. InitWithData
 * blocks touch, copies what it needs from the play and stores the way on as continueAction; from
 * there PlayAnim1, AfterOpenClip and PlayAnim2 follow one another through callbacks. PlayAnim2
 * lifts the touch block and starts the level-clear pop-ups, whose finished callback either enables
 * the tap button or continues by itself. Tap, back key and that callback share continueAction,
 * which leads to OnContinue and then to FinalFinish::PopDialog, where the dialog closes and the
 * next screen is requested. Callbacks hold a Ref and test it before use, because the dialog can be
 * gone when they run.
 */
#include "puzzle_dialogs/game_clear_dialog.h"

#include <chrono>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "foundation/clock/time_utils.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/user_data.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/table_util.h"
#include "levelmap/level_map_logic.h"
#include "ui/common/dialog_helpers.h"
#include "puzzle_dialogs/round_tracking.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_play_data.h"
#include "ui/registry/popup_events.h"
#include "ui/stack/ui_manager.h"

namespace {

void Send(const std::shared_ptr<VGameEvent>& e) { VEventManager::Instance()->Send(e); }

// Builds the day's id from the calendar date alone: local_days gives midnight, so the time of day
// has no effect on the lookup. The tm fields are offsets, hence the corrections: tm_year 100
// stands for 2000 and tm_mon 0 for month 1.
bool TodaysDailyPassed() {
  const std::tm today = VTableUtil::DailyChallengeNow(KivSDK::TimeUtils::LocalTimestamp());
  const std::chrono::year_month_day date{std::chrono::year{today.tm_year + 1900},
                                         std::chrono::month{static_cast<unsigned>(today.tm_mon + 1)},
                                         std::chrono::day{static_cast<unsigned>(today.tm_mday)}};
  const std::chrono::local_seconds start{std::chrono::local_days{date}};
  return Ports::Daily().IsDailyChallengePassed(UserData::DateToDayId(start));
}

}  // namespace

void GameClearView::VisitFields(engine::Fields& f) {
  DialogViewBase::VisitFields(f);
  f.Value("goClearLevel", goClearLevel);
  f.Value("goClearMaster", goClearMaster);
  f.Value("btnDailyEntry", btnDailyEntry);
  f.Value("btnContinue", btnContinue);
  f.Value("btnContinueVideo", btnContinueVideo);
  f.Value("btnTapContinue", btnTapContinue);
  f.Value("btnDic", btnDic);
  f.Value("goExword", goExword);
  f.Value("skelPlay", skelPlay);
  f.Value("skelPlayNormal", skelPlayNormal);
  f.Value("goLevelRoot", goLevelRoot);
  f.Value("goLevels", goLevels);
}

// Compares the level with the EndLevel of its section, and does so for NEWEST plays alone, so
// replaying a section's last level does not count as finishing the section. An unknown section id
// gives false.
bool VGameClearDialog::SectionComplete(GameType type, int levelId, int sectionId) {
  if (type != GameType::NEWEST) return false;
  VTableSection::EntryPtr section = VTableManager::Instance().GetSectionByID(sectionId);
  return section && section->EndLevel == levelId;
}

// Scans the map-unlock rows for one that opens at the level after this one: clearing level 24
// gives true if a row has LevelUnlock 25. Null rows are skipped, and plays other than NEWEST give
// false.
bool VGameClearDialog::MapUnlockNext(GameType type, int levelId) {
  if (type != GameType::NEWEST) return false;
  for (const auto& row : VTableManager::Instance().GetMapUnlock().entries())
    if (row && row->LevelUnlock == levelId + 1) return true;
  return false;
}

// Starts with the optional controls hidden, so whatever the later steps do not switch on stays out
// of sight. The dictionary button and goExword are hidden through their parent objects;
// InitWithData must therefore reactivate the button's parent, not the button itself.
void VGameClearDialog::OnCreated() {
  GameViewDialogBase<GameClearView>::OnCreated();
  GameClearView* v = View();
  if (!v) return;
  SetShown(v->goClearLevel, false);
  SetShown(v->goClearMaster, false);
  SetShown(v->btnContinue, false);
  SetShown(v->btnContinueVideo, false);
  if (v->btnDic) v->btnDic->gameObject().Parent()->SetActive(false);
  if (v->goExword && v->goExword->Parent()) v->goExword->Parent()->SetActive(false);
  SetShown(v->btnDailyEntry, false);
  SetShown(v->btnTapContinue, false);
}

void VGameClearDialog::InitWithData(GamePlayData* data) {
  GameClearView* v = View();
  if (!v || !data) return;
  // Touch is blocked under the key "InitWithData" until PlayAnim2 releases it with the same key.
  // The two strings must stay equal, or the dialog would go on ignoring touches.
  SetTouchEnabled(false, "InitWithData");
  gameData = data;
  levelId = data->LevelId;
  type = data->GameType;
  // A play without a positive SectionId gets its section looked up from the level, so
  // sectionComplete can be worked out in both cases.
  sectionId = data->SectionId > 0 ? data->SectionId : VTableUtil::GetSectionIdByLevel(levelId);
  sectionComplete = SectionComplete(type, levelId, sectionId);
  mapUnlock = MapUnlockNext(type, levelId);

  // Found words come first, extra words after them. The click handler captures this list by value,
  // so the dictionary shows the words as they stood when the dialog was set up.
  std::vector<std::string> words = data->FoundWords();
  words.insert(words.end(), data->FoundExtraWords.begin(), data->FoundExtraWords.end());
  engine::Ref<VGameClearDialog> self(this);
  OnButton(v->btnDic.Get(), self, [words](VGameClearDialog*) { Send(GameEvents::OpenDictDialog::Create(words, true)); });

  if (type == GameType::MASTER) {
    SetShown(v->goLevelRoot, false);
    OnButton(v->btnDailyEntry.Get(), self,
             [](VGameClearDialog*) { Send(GameEvents::DailyChallengeEntry::Create(AssetName)); });
    // A master clear goes on to the number just past the last table level: with 300 levels, next
    // is 301. It passes unlock as false, so it takes the advert route in FinalFinish::PopDialog.
    const int next = VTableUtil::MaxLevelID() + 1;
    continueAction = [self, next] {
      if (VGameClearDialog* d = self.Get()) d->OnContinue(false, next);
    };
  } else {
    SetShown(v->goLevelRoot, true);
    std::unique_ptr<GroupInfo> group =
        LevelMapLogic::Instance() ? LevelMapLogic::Instance()->GetGroupInfoByLevel(levelId) : nullptr;
    // Slots and levels are paired by index. A slot without a level is hidden, which covers a
    // missing group as well as one with fewer levels than the view has slots.
    for (size_t i = 0; i < v->goLevels.size(); ++i) {
      const LevelInfo* level = group && i < group->Levels.size() ? group->Levels[i] : nullptr;
      if (!level) {
        SetShown(v->goLevels[i], false);
        continue;
      }
      const bool completed = level->RealState() == LevelInfo::State::COMPLETED;
      // The cleared level's star comes with the claw, except in a replay.
      SetShown(v->goLevels[i], type == GameType::REPLAY ? completed : completed && level->LevelId != levelId);
    }
    // The flag and the next level are captured by value, so the action keeps the values of this
    // setup. For cleared level 12 it calls OnContinue with 13, and with unlock true if 12 closed
    // its section.
    const bool unlock = sectionComplete;
    const int next = levelId + 1;
    continueAction = [self, unlock, next] {
      if (VGameClearDialog* d = self.Get()) d->OnContinue(unlock, next);
    };
  }
  OnButton(v->btnTapContinue.Get(), self, [](VGameClearDialog* d) {
    if (d->continueAction) d->continueAction();
  });
  if (v->btnDic) v->btnDic->gameObject().Parent()->SetActive(true);
  PlayAnim1();
}

// Chooses between the two sets of clips and mascots. Levels divisible by 3 get the big version, so
// 12 is big and 13 is not, while master and daily plays get it whatever their number.
bool VGameClearDialog::IsBigClear() const {
  return levelId % 3 == 0 || type == GameType::MASTER || type == GameType::DAILY;
}

void VGameClearDialog::FadeIdle(SkeletonPlay* player, const std::string& idle) {
  if (!player) return;
  player->gameObject().SetActive(true);
  engine::SkeletonAnimation* state = player->AnimationState();
  if (!state) return;
  engine::Ref<SkeletonPlay> ref(player);
  // When a track entry other than the idle completes, the player fades over to the looping idle.
  // The name test matters because a looping idle completes too, and without it each loop would
  // start another fade.
  state->AddCompleteListener([ref, idle](engine::TrackEntry& entry) {
    SkeletonPlay* p = ref.Get();
    if (p && entry.animationName != idle) p->Fade(idle, idle, true, true);
  });
  // With nothing on track 0 there is no completion to wait for, so the idle is started directly.
  if (!state->GetCurrent(0)) player->Play(idle, true);
}

void VGameClearDialog::PlayAnim1() {
  GameClearView* v = View();
  const bool big = IsBigClear();
  SkeletonPlay* shown = big ? v->skelPlay.Get() : v->skelPlayNormal.Get();
  SetShown(big ? v->skelPlayNormal : v->skelPlay, false);
  FadeIdle(shown, big ? "idle" : "idle_nomal");
  if (engine::Button* tap = v->btnTapContinue.Get()) {
    tap->gameObject().SetActive(true);
    // The tap button is visible from the start but takes no taps until the pop-ups have finished;
    // the callback in PlayAnim2 enables it.
    tap->SetInteractable(false);
    engine::Ref<VGameClearDialog> self(this);
    engine::Ref<engine::GameObject> tapObject(&tap->gameObject());
    ComponentUtilExt::PlayObjectAnimation(this, tapObject.Get(), "tap_to_continue_button_appear", [self, tapObject] {
      if (VGameClearDialog* d = self.Get(); d && tapObject)
        ComponentUtilExt::PlayObjectAnimation(d, tapObject.Get(), "tap_to_continue_button_ani", nullptr);
    });
  }
  SetShown(type == GameType::MASTER ? v->goClearMaster : v->goClearLevel, true);
  // The closing clip is chosen together with the opening one, so a dialog opened in the big style
  // also closes in it.
  v->SetCloseAnimName(big ? "game_level_clear_close" : "game_level_clear_nomal_close");
  engine::Ref<VGameClearDialog> self(this);
  PlayAnimation(big ? "game_level_clear_open" : "game_level_clear_nomal_open", [self] {
    if (VGameClearDialog* d = self.Get()) d->AfterOpenClip();
  });
}

void VGameClearDialog::AfterOpenClip() {
  GameClearView* v = View();
  if (type == GameType::MASTER) {
    // The daily entry is offered after a master clear as long as today's daily challenge has not
    // been passed.
    const bool daily = !TodaysDailyPassed();
    SetShown(v->btnDailyEntry, daily);
    if (!daily && v->btnContinue) dynamic_cast<engine::RectTransform&>(v->btnContinue->transform()).SetSizeDelta({5000, 5000});
  } else {
    std::unique_ptr<GroupInfo> group =
        LevelMapLogic::Instance() ? LevelMapLogic::Instance()->GetGroupInfoByLevel(levelId) : nullptr;
    for (size_t i = 0; group && i < v->goLevels.size() && i < group->Levels.size(); ++i) {
      // Finds the slot of the level just cleared, whose star InitWithData held back unless this is
      // a replay. The clip plays on the star's parent. A replay goes straight to the idle claw
      // without the sound, since that star was already earned.
      if (group->Levels[i]->LevelId != levelId || !v->goLevels[i]) continue;
      engine::GameObject* star = v->goLevels[i].Get();
      star->SetActive(true);
      const bool replay = type == GameType::REPLAY;
      ComponentUtilExt::PlayObjectAnimation(this, star->Parent(),
                                            replay ? "game_level_clear_gouzhua_idle" : "game_level_clear_gouzhua_appear",
                                            nullptr);
      if (!replay) PlaySound("level_clear_get_claw", 1);
    }
  }
  PlayAnim2(0);
}

// Opens the dialog for input in steps: after the wait the back key is accepted, then a running
// tutorial intro is waited for, then touch returns and the pop-ups are triggered. Each nested
// callback fetches the dialog again, since any of these waits can outlast it.
void VGameClearDialog::PlayAnim2(float wait) {
  engine::Ref<VGameClearDialog> self(this);
  ComponentUtilExt::Delay(this, wait, [self] {
    VGameClearDialog* d = self.Get();
    if (!d) return;
    d->canBack = true;
    if (d->View() && d->View()->btnContinue) d->View()->btnContinue->SetEnabled(true);
    Ports::Tutorial().AfterRuningIntro(d, [self] {
      VGameClearDialog* dialog = self.Get();
      if (!dialog) return;
      dialog->SetTouchEnabled(true, "InitWithData");
      auto finished = [self](PopupCondition) {
        VGameClearDialog* cleared = self.Get();
        if (!cleared || !cleared->View()) return;
        // With a beginner box due, the dialog continues without a tap, and OnContinue shows the
        // reward. Otherwise the player gets the tap button.
        if (Ports::Shop().BeginnerBoxRewardDue()) {
          if (cleared->continueAction) cleared->continueAction();
        } else if (engine::Button* tap = cleared->View()->btnTapContinue.Get()) {
          tap->SetInteractable(true);
        }
      };
      auto args = std::make_shared<GameEvents::GameClearPopupArgs>();
      args->level = dialog->levelId;
      args->type = dialog->type;
      Send(GameEvents::TriggerPopup::Create(PopupCondition::GAME_CLEAR_DIALOG, std::move(args), finished));
    });
  });
}

void VGameClearDialog::OnContinue(bool unlock, int lv) {
  GameClearView* v = View();
  RoundTracking::LevelClearStep("tap_continue");
  if (v && v->btnContinue) v->btnContinue->SetInteractable(false);
  if (v && v->btnTapContinue) v->btnTapContinue->SetInteractable(false);
  // An empty continueAction and a false canBack make this the single continue: a later tap or back
  // press finds nothing to run. The targets are already held in the parameters, which are copies.
  continueAction = nullptr;
  canBack = false;
  // FinalFinish is a plain value, so the reward callback below can carry it after this dialog has
  // closed.
  const FinalFinish finish{unlock, lv, levelId, type};
  if (!Ports::Shop().BeginnerBoxRewardDue()) return finish.PopDialog(this);
  // The box first: this dialog closes, the reward dialog shows, and the way on starts from it.
  engine::Ref<VGameClearDialog> self(this);
  // The reward dialog takes over the role of the dialog to close: its callback hands itself to
  // finish.PopDialog, which then pops it and moves on.
  ComponentUtilExt::Delay(this, 0.5f, [self, finish] {
    VGameClearDialog* d = self.Get();
    if (!d) return;
    VUIManager::Instance()->PopDialog(d);
    Ports::Shop().DisplayBeginnerBoxReward([finish](VGameDialogBase* reward) { finish.PopDialog(reward); });
  });
}

void VGameClearDialog::FinalFinish::PopDialog(VGameDialogBase* dialog) const {
  Ports::Tracking().LogFreshLevelContinue(levelId);
  VUIManager* manager = VUIManager::Instance();
  if (unlock) {
    const int level = lv;
    // Called with a null owner instead of the dialog that is being closed. The map switch goes out
    // after 0.2 seconds, while the pop below runs at once.
    engine::Tweens::DelayedCall(nullptr, 0.2f, [level] {
      Send(GameEvents::SwitchToLevelMap::Create(level, true, AssetName));
    });
    auto closed = [] { Ports::Tutorial().TriggerIntro(IntroTrigger::LevelClearComplete); };
    if (manager && dialog) manager->PopDialog(dialog, closed);
    else closed();
    return;
  }
  const bool sectionEnd = SectionComplete(type, levelId, VTableUtil::GetSectionIdByLevel(levelId));
  const bool mapFeature = MapUnlockNext(type, levelId);
  // Copies, not this, go into the callbacks, because the advert can return long after the
  // FinalFinish that started it is gone.
  const FinalFinish self = *this;
  engine::Ref<VGameDialogBase> target(dialog);
  auto afterAdvert = [self, target, sectionEnd, mapFeature](bool shown) {
    engine::Log::Info("[game clear ad] try show adshowinter");
    auto moveOn = [self, shown, sectionEnd, mapFeature] {
      engine::Log::Info("[game clear ad] adshowinter callback");
      ITutorial& tutorial = Ports::Tutorial();
      tutorial.TriggerIntro(IntroTrigger::LevelClearComplete);
      if (shown) {
        // The first-advert intro is triggered when play leads straight to another level; on the
        // way to the map it is skipped. The no-ads package event goes out in both cases, provided
        // an advert was shown.
        if (!sectionEnd && !mapFeature) tutorial.TriggerIntro(IntroTrigger::FirstTimeCloseFullScreenAD);
        Send(GameEvents::ActiveNoADPackage::Create());
      }
      // A master clear asks the tables for the target afresh and ignores lv. A map feature wins
      // over the next level: if 12 was cleared and a feature opens at 13, the map is shown for 13.
      if (self.type == GameType::MASTER)
        Send(GameEvents::SwitchToPuzzleGame::Create(VTableUtil::MaxLevelID() + 1, AssetName));
      else if (sectionEnd || mapFeature)
        Send(GameEvents::SwitchToLevelMap::Create(self.lv, false, AssetName));
      else
        Send(GameEvents::SwitchToPuzzleGame::Create(self.lv, AssetName));
    };
    // The move is handed to the pop as its callback. If the dialog or the manager has gone in the
    // meantime, it runs directly, so the player is not left without a next screen.
    if (VUIManager* m = VUIManager::Instance(); m && target) m->PopDialog(target.Get(), moveOn);
    else moveOn();
  };
  Ports::Adverts().ShowInterstitial(AdSlot::LEVEL, afterAdvert);
}

// Runs the same action as the tap button. Clearing canBack first means a second press does
// nothing, even if the action was empty.
void VGameClearDialog::OnBackKey() {
  if (!canBack) return;
  canBack = false;
  if (continueAction) continueAction();
}

// Fades the dialog out from under a new top dialog, but for whitelisted ones alone; under others
// it stays visible. OnBecomeTop applies the same test, so a fade-out here is matched by a fade-in
// there.
void VGameClearDialog::OnLoseTop(VGameDialogBase* newTop) {
  if (!newTop || !VTableUtil::InManualHideWhiteList(newTop->DialogName())) return;
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) engine::Tweens::Fade(*group, 0, 0.2f);
}

void VGameClearDialog::OnBecomeTop(VGameDialogBase* oldTop) {
  if (!oldTop || !VTableUtil::InManualHideWhiteList(oldTop->DialogName())) return;
  engine::Ref<VGameClearDialog> self(this);
  // The 0.4 second wait comes before the fade back in, and the canvas group is looked up
  // afterwards because the dialog may be gone by then.
  ComponentUtilExt::Delay(this, 0.4f, [self] {
    VGameClearDialog* d = self.Get();
    if (auto* group = d ? d->gameObject().GetComponent<engine::CanvasGroup>() : nullptr)
      engine::Tweens::Fade(*group, 1, 0.4f);
  });
}
