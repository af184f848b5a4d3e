/*
 * Builds the spelling screen step by step, then governs its input, its place in the dialog stack
 * and its exit. Init creates the tools and queues routines that DoInit awaits one after another:
 * restore, controls, events, letters, the wait for the opening, boosters, touch and entry intro.
 * The tools share the dialog and its play data. Routines and callbacks hold an engine::Ref and
 * look the dialog up again after a wait, because the screen may be destroyed meanwhile. Leaving
 * and clearing both go through OnQuit, which saves.
 */
#include "spelling/screen/puzzle_game2_dialog.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_runtime_base.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/outcome/puzzle_game_animator.h"
#include "spelling/boosters/game2_intro.h"
#include "spelling/screen/game2_beginner_pack.h"
#include "spelling/screen/game2_blasting.h"
#include "spelling/screen/game2_center_area_builder.h"
#include "spelling/screen/game2_dialog.h"
#include "spelling/screen/game2_init_control.h"
#include "spelling/screen/game2_retrieve.h"
#include "spelling/screen/game2_shuffle.h"
#include "spelling/screen/game2_small_tools.h"
#include "spelling/screen/game2_spell.h"
#include "spelling/screen/game2_touch.h"
#include "spelling/screen/game2_video.h"
#include "ui/common/message_dialog.h"
#include "ui/registry/popup_events.h"
#include "ui/stack/ui_manager.h"

namespace {

const std::vector<PuzzleGameHandLayout::ESwitchType> kAllSwitchTypes = {
    PuzzleGameHandLayout::ESwitchType::AbsolutelySetting, PuzzleGameHandLayout::ESwitchType::AntiXAxis,
    PuzzleGameHandLayout::ESwitchType::AntiYAxis, PuzzleGameHandLayout::ESwitchType::AnitXAxisAnchor};

void DebugInfo(std::string_view key, const std::string& line) {
  engine::Log::Info("[VDEBUG]" + std::string(key) + ": " + line);
}

}  // namespace

PuzzleGame2Dialog::PuzzleGame2Dialog() : lock_(kAssetName, DebugInfo) {}

// Defined here, where the tool classes are complete, as destroying a std::unique_ptr to them
// requires.
PuzzleGame2Dialog::~PuzzleGame2Dialog() = default;

std::vector<engine::RectTransform*> PuzzleGame2Dialog::FindHighlights(VIntroStep& step) {
  // The tools do not exist until Init has run, so a tutorial asking earlier gets an empty list.
  return ToolIntro ? ToolIntro->FindHighlights(step) : std::vector<engine::RectTransform*>{};
}

void PuzzleGame2Dialog::SetView(Game2View* v) {
  GameViewDialogBase<Game2View>::SetView(v);
  if (!View()) return;
  SetHand(PrefsDefine::HandType.Value(), kAllSwitchTypes);
  if (View()->bottomRoot) View()->bottomRoot->SetActive(false);
}

// Hand 0 means right and any other value left. Layouts whose switch type is not in the list keep
// their current setting.
void PuzzleGame2Dialog::SetHand(int hand, const std::vector<PuzzleGameHandLayout::ESwitchType>& types) {
  for (PuzzleGameHandLayout* layout : gameObject().GetComponentsInChildren<PuzzleGameHandLayout>(true))
    if (std::find(types.begin(), types.end(), layout->SwitchType()) != types.end())
      layout->SwitchHandSettingByType(hand == 0 ? EHand::Right : EHand::Left);
}

// The layouts follow the argument but the animator reads the stored preference, so the two agree
// when the preference is written before this call.
void PuzzleGame2Dialog::OnHandType(int hand) {
  SetHand(hand, kAllSwitchTypes);
  if (GameAnim) GameAnim->SetRightHand(PrefsDefine::HandType.Value() == 0);
}

// --- set-up ------------------------------------------------------------------------------------

void PuzzleGame2Dialog::Init(std::shared_ptr<GamePlayData> data) {
  // play_ keeps the data alive; GameData is a plain pointer into the same object and is valid as
  // long as play_ holds it.
  play_ = std::move(data);
  GameData = dynamic_cast<Game2PlayData*>(play_.get());
  // On this path no tool is created, which is why methods that can run later, such as OnQuit and
  // HideWithAnimation, test the tools for null.
  if (!GameData) {
    engine::Log::Error("[Game2]play data of another class than Game2PlayData: the screen builds nothing");
    return;
  }
  // Must come before the queued steps run, since they use the tools without testing them.
  InitModule();
  // The queue order matters: the saved state is looked up before the letters are built, and touch
  // handlers are bound after the letters exist and the opening has ended.
  _initSeq.push_back(TryRetrieve());
  _initSeq.push_back(AsyncInitControl());
  _initSeq.push_back(AsyncInitEvent());
  _initSeq.push_back(AsyncInitHardcoreArea());
  _initSeq.push_back(Wait());
  _initSeq.push_back(AsyncUsePregameFunctionItems());
  _initSeq.push_back(AsyncInitSingleTouchHandler());
  _initSeq.push_back(InitFinished());
  StartRoutine(DoInit(engine::Ref<PuzzleGame2Dialog>(this)).Named("DoInit"));
}

void PuzzleGame2Dialog::InitModule() {
  // The comma operator finishes the assignment before made runs, so toolOrder_ lists the tools in
  // the order they were created.
  auto made = [this](const char* name) { toolOrder_.push_back(name); };
  ToolSpell = std::make_unique<Game2Spell>(*this), made("Game2Spell");
  ToolDialog = std::make_unique<Game2Dialog>(*this), made("Game2Dialog");
  ToolRetrieve = std::make_unique<Game2Retrieve>(*this), made("Game2Retrieve");
  ToolVideo = std::make_unique<Game2Video>(*this), made("Game2Video");
  ToolInitControl = std::make_unique<Game2InitControl>(*this), made("Game2InitControl");
  ToolTouch = std::make_unique<Game2Touch>(*this), made("Game2Touch");
  ToolCenterAreaBuilder = std::make_unique<Game2CenterAreaBuilder>(*this), made("Game2CenterAreaBuilder");
  ToolShuffle = std::make_unique<Game2Shuffle>(*this), made("Game2Shuffle");
  ToolHint = std::make_unique<Game2Hint>(*this), made("Game2Hint");
  ToolBlasting = std::make_unique<Game2Blasting>(*this), made("Game2Blasting");
  ToolDecorHint = std::make_unique<Game2DecorHint>(*this), made("Game2DecorHint");
  ToolIntro = std::make_unique<Game2Intro>(*this), made("Game2Intro");
  ToolGameTips = std::make_unique<Game2Tips>(*this), made("Game2Tips");
  ToolBeginnerPack = std::make_unique<Game2BeginnerPack>(*this), made("Game2BeginnerPack");
  ToolRuntimeEditor = std::make_unique<Game2EditorRuntime>(*this), made("Game2EditorRuntime");
}

engine::Routine PuzzleGame2Dialog::DoInit(engine::Ref<PuzzleGame2Dialog> self) {
  PuzzleGame2Dialog* d = self.Get();
  if (!d) co_return;
  d->SetTouchEnabled(false, "DoInit begin");
  while (!d->_initSeq.empty()) {
    // The step is moved into this routine before it is awaited, so destroying the dialog and its
    // queue cannot destroy the step while it runs.
    engine::Routine step = std::move(d->_initSeq.front());
    d->_initSeq.pop_front();
    co_await step;
    // The dialog may have gone during the step, so the pointer is fetched again before the queue
    // is touched.
    if (!(d = self.Get())) co_return;
  }
  // An empty queue does not start the level yet: a running intro ends first, then the pop-ups get
  // their turn, and their callback switches the input on and sets Started.
  Ports::Tutorial().AfterRuningIntro(d, [self] {
    PuzzleGame2Dialog* live = self.Get();
    if (!live || !live->GameData) return;
    // The pop-ups may end after the screen is gone.
    auto started = [self](PopupCondition) {
      PuzzleGame2Dialog* s = self.Get();
      if (!s) return;
      s->SetTouchEnabled(true, "DoInit end");
      s->Started = true;
    };
    VEventManager::Instance()->Send(GameEvents::TriggerPopup::Create(PopupCondition::GAME_DIALOG, nullptr, started));
  });
}

// These wrappers turn this into an engine::Ref for the static step and give the routine its name.
engine::Routine PuzzleGame2Dialog::TryRetrieve() { return TryRetrieveStep(this).Named("TryRetrieve"); }
engine::Routine PuzzleGame2Dialog::AsyncInitControl() { return ControlStep(this).Named("AsyncInitControl"); }
engine::Routine PuzzleGame2Dialog::AsyncInitEvent() { return EventStep(this).Named("AsyncInitEvent"); }
engine::Routine PuzzleGame2Dialog::AsyncInitHardcoreArea() { return AreaStep(this).Named("AsyncInitHardcoreArea"); }
engine::Routine PuzzleGame2Dialog::Wait() { return WaitStep(this).Named("Wait"); }
engine::Routine PuzzleGame2Dialog::AsyncInitSingleTouchHandler() {
  return TouchStep(this).Named("AsyncInitSingleTouchHandler");
}
engine::Routine PuzzleGame2Dialog::InitFinished() { return FinishedStep(this).Named("InitFinished"); }

// A plain function, not a coroutine: its log line is written while Init fills the queue, not when
// DoInit reaches the step.
engine::Routine PuzzleGame2Dialog::AsyncUsePregameFunctionItems() {
  engine::Log::Info("GameInit--5AsyncUsePregameFunctionItems");
  return Game2DecorHint::UseDecorHint(this, 0).Named("UseDecorHint");
}

engine::Routine PuzzleGame2Dialog::TryRetrieveStep(engine::Ref<PuzzleGame2Dialog> self) {
  engine::Log::Info("GameInit--1TryRetrieve");
  if (PuzzleGame2Dialog* d = self.Get()) d->ToolRetrieve->TryRetrieve();
  co_await engine::NextFrame{};
}

engine::Routine PuzzleGame2Dialog::ControlStep(engine::Ref<PuzzleGame2Dialog> self) {
  engine::Log::Info("GameInit--2AsyncInitControl");
  PuzzleGame2Dialog* d = self.Get();
  if (!d) co_return;
  // The three set-ups are started side by side, each with its own task of one job, and the step
  // waits for the job as a whole rather than for one after another.
  std::shared_ptr<JobEntity> job = JobsMgr::Instance()->CreateDiscreteJob("AsyncInitControl");
  std::shared_ptr<TaskEntity> buttons = job->CreateTask("AsyncInitFuncitonButtons");
  std::shared_ptr<TaskEntity> videos = job->CreateTask("AsyncInitVideoButtons");
  std::shared_ptr<TaskEntity> pack = job->CreateTask("AsyncInitBeginnerPack");
  d->StartRoutine(Game2InitControl::AsyncInitFuncitonButtons(self, buttons).Named("AsyncInitFuncitonButtons"));
  d->StartRoutine(Game2InitControl::AsyncInitVideoButtons(self, videos).Named("AsyncInitVideoButtons"));
  d->StartRoutine(Game2BeginnerPack::AsyncInitBeginnerPack(self, pack).Named("AsyncInitBeginnerPack"));
  co_await job->YieldWait();
}

engine::Routine PuzzleGame2Dialog::EventStep(engine::Ref<PuzzleGame2Dialog> self) {
  engine::Log::Info("GameInit--3AsyncInitEvent");
  if (PuzzleGame2Dialog* d = self.Get()) d->ToolDialog->InitEvnet();
  co_await engine::NextFrame{};
}

engine::Routine PuzzleGame2Dialog::AreaStep(engine::Ref<PuzzleGame2Dialog> self) {
  engine::Log::Info("GameInit--4AsyncInitHardcoreArea");
  PuzzleGame2Dialog* d = self.Get();
  if (!d) co_return;
  std::shared_ptr<JobEntity> job = JobsMgr::Instance()->CreateDiscreteJob("AsyncInitHardcoreArea");
  std::shared_ptr<TaskEntity> display = job->CreateTask("BuildDisplayArea");
  // The task in braces is a prerequisite: saved letters can be put back into the slots after the
  // slots are built. The grid's pair below works the same way.
  std::shared_ptr<TaskEntity> displayRetrieve = job->CreateTask("RetrieveDisplayArea", {display});
  std::shared_ptr<TaskEntity> grid = job->CreateTask("BuildInitChooseArea");
  std::shared_ptr<TaskEntity> gridRetrieve = job->CreateTask("RetrieveChooseArea", {grid});
  displayRetrieve->onDoTask = [self](TaskEntity&) {
    if (PuzzleGame2Dialog* s = self.Get()) s->ToolRetrieve->RetrieveDisplayArea();
  };
  gridRetrieve->onDoTask = [self](TaskEntity&) {
    PuzzleGame2Dialog* s = self.Get();
    if (!s || !s->GameData) return;
    s->ToolRetrieve->RetrieveChooseArea();
    // Level 1 keeps the grid as built or restored; other levels are repositioned, after the
    // restore so that the final set of letters is placed.
    if (s->GameData->LevelId != 1) s->ToolShuffle->Reposition();
    s->ToolBlasting->TrySetBlastingDisabled();
  };
  // The work is assigned to onDoTask before this call. The builds start further down, and the
  // prerequisites hold the restores back until then.
  displayRetrieve->DoTask();
  gridRetrieve->DoTask();
  d->StartRoutine(Game2CenterAreaBuilder::BuildDisplayArea(self, display).Named("BuildDisplayArea"));
  d->StartRoutine(Game2CenterAreaBuilder::BuildInitChooseArea(self, grid).Named("BuildInitChooseArea"));
  co_await job->YieldWait();
  // Saving begins after building and restoring are done, so a half-built board cannot replace the
  // saved one.
  if ((d = self.Get())) d->ToolRetrieve->StartSave();
}

engine::Routine PuzzleGame2Dialog::WaitStep(engine::Ref<PuzzleGame2Dialog> self) {
  engine::Log::Info("GameInit--6Wait");
  engine::WaitUntil ready([self] {
    PuzzleGame2Dialog* d = self.Get();
    // A destroyed dialog counts as ready; otherwise the wait would have nothing left to end it.
    if (!d) return true;
    Game2View* v = d->View();
    if (v && v->screenAnim && v->screenAnim->IsPlaying()) return false;
    if (v)
      for (const engine::Ref<engine::Animation>& a : v->ExtraAnims())
        if (a && a->IsPlaying()) return false;
    // Nothing of the level starts behind the loading overlay.
    return !d->ToolDialog->showAnimPlayed && !KivSDK::VGameRuntimeBase::IsGameLoading();
  });
  co_await ready;
  engine::Log::Info("GameInit--6Wait--end");
}

// Runs after AreaStep because InitInGame2 clears a letter's trigger, which would drop handlers
// bound earlier.
engine::Routine PuzzleGame2Dialog::TouchStep(engine::Ref<PuzzleGame2Dialog> self) {
  engine::Log::Info("GameInit--7AsyncInitSingleTouchHandler");
  if (PuzzleGame2Dialog* d = self.Get()) d->ToolTouch->InitTouchHandler();
  co_await engine::NextFrame{};
  engine::Log::Info("GameInit--7AsyncInitSingleTouchHandler--end");
}

engine::Routine PuzzleGame2Dialog::FinishedStep(engine::Ref<PuzzleGame2Dialog> self) {
  engine::Log::Info("GameInit--8InitFinished");
  PuzzleGame2Dialog* d = self.Get();
  if (!d) co_return;
  // Input is requested for the entry intro, which may need taps, and withdrawn after it. The final
  // switch-on comes from the callback in DoInit.
  d->SetTouchEnabled(true, "InitFinished");
  co_await Game2Intro::IntroLevelEntryCompleted(self);
  if (!(d = self.Get())) co_return;
  d->SetTouchEnabled(false, "InitFinished");
  d->ToolGameTips->Init();
  engine::Log::Info("GameInit--8InitFinished--end");
}

// --- touch lock and the stack ------------------------------------------------------------------

void PuzzleGame2Dialog::OnSetTouchEnabled(bool enabled, const std::string& reason) {
  // The lock weighs the request together with its reason and the closing state; when Set returns
  // false the raycaster is left as it is.
  if (!lock_.Set(enabled, reason, IsClosing())) return;
  // The raycaster follows the lock's overall state, not the enabled argument of this one request.
  if (engine::GraphicRaycaster* r = Raycaster()) r->SetEnabled(lock_.InputOn());
}

void PuzzleGame2Dialog::FadeOpacity(float to, float seconds, float delay) {
  Game2View* v = View();
  engine::CanvasGroup* group = v ? v->canvasGroup.Get() : nullptr;
  if (!group) return;
  // A quick change of the top dialog could otherwise leave a fade-out and a fade-in working on the
  // same group.
  engine::Tweens::Kill(group);
  engine::Tweens::Fade(*group, to, seconds).SetDelay(delay);
}

void PuzzleGame2Dialog::OnLoseTop(VGameDialogBase* newTop) {
  // Dialogs outside the list leave this screen visible beneath them. OnBecomeTop tests the same
  // list, so a screen faded out here is faded in again when that dialog leaves.
  if (newTop && VTableUtil::InManualHideWhiteList(newTop->DialogName())) FadeOpacity(0, 0.2f, 0);
}

void PuzzleGame2Dialog::OnBecomeTop(VGameDialogBase* oldTop) {
  // The return waits 0.4 s and then fades for 0.4 s, so full opacity is reached 0.8 s after the
  // other dialog is gone.
  if (oldTop && VTableUtil::InManualHideWhiteList(oldTop->DialogName())) FadeOpacity(1, 0.4f, 0.4f);
}

void PuzzleGame2Dialog::OnAppearFinished() {
  // WaitStep holds the set-up while this flag is true, so clearing it here lets the level go on.
  if (ToolDialog) ToolDialog->showAnimPlayed = false;
  VGameDialogBase::OnAppearFinished();
}

void PuzzleGame2Dialog::OnBackKey() {
  // The back key is ignored while the input is locked, which covers set-up and leaving, and while
  // an intro runs.
  if (!GetTouchEnabled() || Ports::Tutorial().IsRuning()) return;
  engine::Ref<PuzzleGame2Dialog> self(this);
  VCommonMessageDialog* box = VCommonMessageDialog::CreateWithTwoBtn(
      true,
      [self](VCommonMessageDialog::ButtonName button, VCommonMessageDialog* dialog) {
        const bool leave = button == VCommonMessageDialog::ButtonName::BTN1;
        // BackHome runs from the pop's callback, so the question box has left the stack before
        // this screen is popped.
        VUIManager::Instance()->PopDialog(dialog, [self, leave] {
          if (PuzzleGame2Dialog* d = self.Get(); d && leave) d->BackHome();
        });
      },
      false);
  // The two-button box labels its buttons from the second and third label: the first is the one-button box's.
  if (box)
    box->SetContent("TID_UI_QUIT_LEVEL_INFOM", "TID_UI_DO_YOU_REALLY_WANT_TO_QUIT_LEVEL", {}, "TID_UI_YES", "TID_UI_NO");
}

// --- leaving and clearing ----------------------------------------------------------------------

void PuzzleGame2Dialog::BackHome() {
  SetTouchEnabled(false, "BackHome");
  OnBackHome();
  OnQuit();
}

void PuzzleGame2Dialog::OnBackHome() {
  Ports::Aquarium().Quit();
  if (!GameData) return;
  // False just for a replay that is not a daily level; a first play and a daily level both give
  // true.
  Ports::Shop().SetBackFromNewLevel(!GameData->IsReplay() || GameData->IsDaily());
  // A master level leads to the place after the last table level: with a maximum of 500 the map
  // opens at 501. The number is copied into the callback, which therefore needs neither the dialog
  // nor its data.
  const int level = GameData->IsMaster() ? GameData->Services().tables->MaxLevelID() + 1 : GameData->LevelId;
  VUIManager::Instance()->PopDialog(this, [level] {
    VEventManager::Instance()->Send(GameEvents::SwitchToLevelMap::Create(level, false, kFromPlace));
  });
}

void PuzzleGame2Dialog::OnQuit() {
  Game2View* v = View();
  // The closing clip plays just when the setting group is open; a closed group would otherwise
  // visibly jump.
  if (v && v->goSettingGroup && v->goSettingGroup->ActiveSelf() && v->settingBtn)
    if (engine::GameObject* parent = v->settingBtn->gameObject().Parent())
      ComponentUtilExt::PlayObjectAnimation(this, parent, "Game_Dialog_close_setting_node", nullptr);
  if (ToolRetrieve) {
    // The last state is written before the saving tool is stopped.
    ToolRetrieve->ForceSave();
    ToolRetrieve->Stop();
  }
  if (ToolGameTips) ToolGameTips->Dispose();
  if (GameAnim) GameAnim->Fade(PuzzleGameAnimator::EAnimType::Passed, true);
}

void PuzzleGame2Dialog::GameClear(float delay) {
  SetTouchEnabled(false, "GameClear");
  // OnQuit comes first, so the forced save and the stop of saving are done before OnLevelClear
  // runs.
  OnQuit();
  if (GameData) GameData->OnLevelClear();
  OnGameClear(delay);
}

void PuzzleGame2Dialog::OnGameClear(float delay) {
  StartRoutine(Game2Dialog::WaitLevelClear(this, delay).Named("WaitLevelClear"));
}

void PuzzleGame2Dialog::HideWithAnimation(std::function<void()> callback, bool) {
  UpdateBanner();
  if (ToolDialog) ToolDialog->PlayExitAnim();
  if (ToolCenterAreaBuilder) {
    // The letters are hidden at the start of the exit but recycled at its end, so they can still
    // be drawn while they leave.
    ToolCenterAreaBuilder->HideDisplayLetter();
    ToolCenterAreaBuilder->HideChooseLetter();
  }
  engine::Ref<PuzzleGame2Dialog> self(this);
  // The screen goes whatever the caller asked: its letters are recycled and it is destroyed.
  ComponentUtilExt::Delay(this, kExitSeconds, [self, callback] {
    PuzzleGame2Dialog* d = self.Get();
    if (!d) return;
    // Recycling precedes the destruction, because pooled letters still attached to the screen
    // would be destroyed with it. The callback comes last and must not rely on the dialog.
    d->OnClearDialogsTillLevel();
    d->OnDisappearFinished();
    engine::Destroy(&d->gameObject());
    if (callback) callback();
  });
}

void PuzzleGame2Dialog::OnClearDialogsTillLevel() {
  Ports::Aquarium().SetFishDeactive();
  // OnQuit may already have disposed of the tips, so Dispose has to tolerate a second call.
  if (ToolGameTips) ToolGameTips->Dispose();
  if (ToolCenterAreaBuilder) ToolCenterAreaBuilder->RecycleOnExit();
}
