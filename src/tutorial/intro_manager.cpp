/*
 * Runs the tutorial one step at a time by turning game and dialog events into TriggerIntro calls.
 * What a call tries depends on the state: with no current step it is a start, with a guide still
 * waiting a refresh, and otherwise a finish. Steps that accept the same notification queue in
 * triggeredIntros, and finishing one repeats the stored notification to start the next. Finished
 * steps go into the user record, which keeps them from being registered again. Init must run
 * first, since it sets the bus and registers the steps and listeners.
 */
#include "tutorial/intro_manager.h"

#include "daily/popup/popup_logic.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/game_ports.h"
#include "foundation/ports/intro_events.h"
#include "gamedata/record/user_data.h"
#include "gamedata/record/user_data_logic.h"
#include "gamedata/service_events.h"
#include "levelmap/aquarium_events.h"
#include "puzzle/boosters/guide_hooks.h"
#include "puzzle/model/game_events.h"
#include "puzzle/model/game_play_data.h"
#include "gamedata/tables/table_manager.h"
#include "tutorial/intro_triggers.h"
#include "tutorial/main_how_to_play_dialog.h"
#include "ui/stack/ui_manager.h"
#include "ui/stack/ui_events.h"

namespace {

std::string ParamText(const IntroParam& param) {
  if (const std::string* text = std::get_if<std::string>(&param)) return *text;
  if (const auto* play = std::get_if<std::shared_ptr<GamePlayData>>(&param); play && *play)
    return "level " + std::to_string((*play)->LevelId);
  return "null";
}

// A level event's play data, held by the screen: the parameter does not own it.
IntroParam PlayParam(GamePlayData* data) {
  if (!data) return {};
  // The aliasing constructor with an empty owner gives a non-null pointer that never deletes.
  // currentParam can hold it for as long as a step runs, so the screen must keep the data alive
  // that long.
  return std::shared_ptr<GamePlayData>(std::shared_ptr<void>(), data);
}

}  // namespace

VIntroManager::VIntroManager(Setup s) : setup(std::move(s)) {
  if (!setup.guides) setup.guides = std::make_unique<StackIntroGuides>();
  if (!setup.load) setup.load = [] { return VIntroConfigs::Load(); };
  if (!setup.record) setup.record = [] { return VUserDataLogic::Context().record; };
}

// The pop-up block stays registered: it answers false once the manager is gone, and the context that
// holds it may already be going when the ports are.
VIntroManager::~VIntroManager() {
  if (VEventManager* b = bus.Get())
    for (const std::shared_ptr<VEventListener>& l : listeners) b->RemoveListener(l);
}

// --- lifecycle ---------------------------------------------------------------------------------

template <class T>
void VIntroManager::Hear(std::function<void(T&)> handler) {
  // Does nothing until Init has set bus. The listener is kept so that the destructor can remove
  // it; otherwise a handler could be called with a dead this.
  if (VEventManager* b = bus.Get()) listeners.push_back(b->Listen<T>(std::move(handler)));
}

void VIntroManager::Init() {
  bus = VEventManager::Instance();
  SetIsEnable(engine::Engine::Current().GetPrefs().GetInt(kEnablePref, 1) != 0);
  Hear<GameEvents::LoginFinished>([this](GameEvents::LoginFinished& e) {
    if (!e.loginWithLocal) RegisterIntros();
  });
  Hear<GameEvents::OnApplyOtherUserData>([this](GameEvents::OnApplyOtherUserData&) { RegisterIntros(); });
  RegisterIntros();
  std::weak_ptr<VIntroManager*> alive = self;
  VPopupLogic::AddShouldBlockPop([alive] {
    std::shared_ptr<VIntroManager*> m = alive.lock();
    return m && (*m)->IsRuning();
  });
  using T = IntroTrigger;
  Hear<VUIEvents::DialogWillPop>([this](VUIEvents::DialogWillPop& e) { TriggerIntro(T::DialogPop, e.dialogName); });
  Hear<VUIEvents::DialogPopFinish>(
      [this](VUIEvents::DialogPopFinish& e) { TriggerIntro(T::DialogPopFinish, e.dialogName); });
  Hear<VUIEvents::DialogWillPush>([this](VUIEvents::DialogWillPush& e) { TriggerIntro(T::DialogPush, e.dialogName); });
  Hear<VUIEvents::DialogPushFinish>(
      [this](VUIEvents::DialogPushFinish& e) { TriggerIntro(T::DialogPushFinish, e.dialogName); });
  Hear<GameEvents::EnterLevel>([this](GameEvents::EnterLevel& e) { TriggerIntro(T::LevelEnter, PlayParam(e.data)); });
  Hear<GameEvents::OnLevelClear>([this](GameEvents::OnLevelClear& e) { TriggerIntro(T::LevelClear, PlayParam(e.Data)); });
  Hear<VIntroEvents::GotItButtonClickEvent>(
      [this](VIntroEvents::GotItButtonClickEvent&) { TriggerIntro(T::ClickIntroButton); });
  Hear<VIntroEvents::TriggerIntroEvent>([this](VIntroEvents::TriggerIntroEvent& e) {
    // The event goes back to the pool after delivery: its fields are copied out first.
    TriggerIntro(e.startTrigger, e.param, e.contentParams);
  });
  Hear<GameEvents::FunctionUnlock>(
      [this](GameEvents::FunctionUnlock& e) { TriggerIntro(T::FunctionUnlock, e.Id, e.Params); });
  Hear<GameEvents::FishFeedRefresh>([this](GameEvents::FishFeedRefresh&) { TriggerIntro(T::FeedFish); });
}

void VIntroManager::SetIsEnable(bool on) {
  isEnable = on;
  engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
  prefs.SetInt(kEnablePref, on ? 1 : 0);
  prefs.Save();
}

void VIntroManager::RegisterIntros() {
  engine::Log::Info("----------[IntroLog] ClearUnFinished Intro----------");
  // The running step is dropped before the lists are rebuilt, and it is not recorded as finished,
  // so it can be registered again below.
  SkipCurrent(true);
  engine::Log::Info("----------[IntroLog] RegisterIntros----------");
  intros.emplace();
  // With the default loader these are new objects, so predicates set through
  // SetTriggerStartPredicator are gone and must be set again.
  steps = setup.load().Steps;
  for (const std::shared_ptr<VIntroStep>& step : steps)
    if (!step->Deprecated) RegisterIntro(step);
  engine::Log::Info("---------------------------------------------");
}

void VIntroManager::RegisterIntro(const std::shared_ptr<VIntroStep>& step) {
  if (step->StartKind() == IntroTrigger::None || step->FinishKind() == IntroTrigger::None) {
    engine::Log::Warning("[IntroLog] 无效引导:" + step->Id + "- StartTrigger or FinishTrigger is None");
    return;
  }
  // The list is created even when the step turns out to be finished. IsIntroFinished treats an
  // empty map as having no steps at all, so a player who has finished everything still has entries
  // in it.
  std::vector<std::shared_ptr<VIntroStep>>& list = (*intros)[step->StartKind()];
  UserData* record = Record();
  if (record && record->GetIntroState(step->Id)) {
    engine::Log::Info("[IntroLog] RegisterIntro -- Intro Already Finish " + step->Id + "-" + step->Description);
    return;
  }
  list.push_back(step);
  engine::Log::Info("[IntroLog] RegisterIntro " + step->Id + "-" + step->Description);
}

void VIntroManager::UnRegisterIntro(const VIntroStep& step) {
  if (!intros) return;
  auto it = intros->find(step.StartKind());
  if (it == intros->end()) return;
  std::erase_if(it->second, [&](const std::shared_ptr<VIntroStep>& s) { return s.get() == &step; });
  engine::Log::Info("[IntroLog] UnRegisterIntro " + step.Id);
}

bool VIntroManager::IsRegistered(const std::string& stepId) const {
  if (!intros) return false;
  for (const auto& [kind, list] : *intros)
    for (const std::shared_ptr<VIntroStep>& s : list)
      if (s->Id == stepId) return true;
  return false;
}

// --- notifications -----------------------------------------------------------------------------

void VIntroManager::TriggerIntro(IntroTrigger kind, IntroParam param, std::vector<std::string> contentParams) {
  // While disabled, notifications are dropped for a running step as well, so it neither refreshes
  // nor finishes through them.
  if (!isEnable) return;
  const std::string said = std::string(IntroTriggerName(kind)) + ",param:" + ParamText(param);
  if (!currentStep) {
    engine::Log::Info("[IntroLog] TryToStartIntro:" + said);
    TryToStartIntro(kind, param, std::move(contentParams));
  } else if (MainIntroDialogBase* guide = introDialog.Get(); guide && guide->WaitingForStart()) {
    engine::Log::Info("[IntroLog] TryToRefreshIntro:" + said);
    TryToRefreshIntro(kind, param);
  } else {
    engine::Log::Info("[IntroLog] TryToFinishIntro:" + said);
    TryToFinishIntro(kind, param);
  }
}

void VIntroManager::TryToStartIntro(IntroTrigger kind, const IntroParam& param, std::vector<std::string> contentParams) {
  bool isFirst = false;
  if (!triggeredIntros.empty()) {
    // A head that does not accept this notification holds every other step back.
    const std::shared_ptr<VIntroStep>& head = triggeredIntros.front();
    if (head->StartKind() != kind || !head->StartTrigger->IsTriggered(param)) return;
  } else {
    if (!intros) return;
    auto it = intros->find(kind);
    if (it == intros->end()) return;
    // A copy, so the loop stays valid if a trigger's test leads to a change in the registered
    // lists.
    const std::vector<std::shared_ptr<VIntroStep>> candidates = it->second;
    // Each unfinished step that accepts is queued in the order of registration, not just the
    // first. With A, B and C accepted, A starts now with isFirst true, and B and C start later
    // with it false.
    for (const std::shared_ptr<VIntroStep>& s : candidates)
      if (!IsIntroFinished(s->Id) && s->StartTrigger->IsTriggered(param)) triggeredIntros.push_back(s);
    if (triggeredIntros.empty()) return;
    isFirst = true;
  }
  currentStep = triggeredIntros.front();
  triggeredIntros.pop_front();
  currentParam = param;
  currentContentParams = std::move(contentParams);
  StartCurrent(isFirst);
}

void VIntroManager::StartCurrent(bool isFirst) {
  // The local pointer keeps the step alive and lets the code see, after each Send, whether a
  // listener has ended or replaced it.
  const std::shared_ptr<VIntroStep> step = currentStep;
  engine::Log::Info("[IntroLog] Start Intros step:" + step->Id);
  Send(GameEvents::DebugSetValue::Create("intro", step->Id + ":" + step->Description, true));
  if (currentStep != step) return;  // a listener moved the tutorial on
  MainIntroDialogBase* guide = introDialog.Get();
  if (!guide) {
    if (IIntroGuides::DialogName(step->Type).empty())
      return Abandon("[IntroLog] No handle IntroDialog for this type intro step:" +
                     std::to_string(static_cast<int>(step->Type)));
    guide = setup.guides->Open(step->Type);
    // Until the guide dialogs ship this is the expected case: a warning, and the game goes on unguided.
    if (!guide) return Abandon("[IntroLog] the guide " + IIntroGuides::DialogName(step->Type) + " of " + step->Id +
                                   " did not open",
                               engine::LogLevel::Warning);
    if (step->Type == IntroType::AnimationTarget) guide->HideGotItButton();
    introDialog = guide;
  }
  Send(VIntroEvents::IntroDialogWillInit::Create(*step));
  // The guide is fetched again because a listener may have closed it; going on with the old
  // pointer could touch a dialog that is gone.
  if (currentStep != step || !(guide = introDialog.Get())) return;
  std::weak_ptr<VIntroManager*> alive = self;
  guide->Init(*step, isFirst, [alive](const VIntroStep& shown) {
    if (std::shared_ptr<VIntroManager*> m = alive.lock()) (*m)->OnAfterIntroStarted(shown);
  }, currentContentParams);
  LogStartBi(*step);
}

void VIntroManager::OnAfterIntroStarted(const VIntroStep& shown) {
  // A guide that shows late for a step that is over says nothing.
  if (!currentStep || currentStep->Id != shown.Id) return;
  const std::shared_ptr<VIntroStep> step = currentStep;
  Send(VIntroEvents::IntroStepStarted::Create(*step));
  const auto* level = dynamic_cast<const VLevelTrigger*>(step->StartTrigger.get());
  const auto* word = dynamic_cast<const VCommonTrigger*>(step->FinishTrigger.get());
  if (step->FinishKind() == IntroTrigger::FindRightWord && level && word)
    Send(GameEvents::ShowGuide::Create(word->TriggerParam, true, level->Type == VLevelTrigger::LevelType::Daily));
}

void VIntroManager::TryToRefreshIntro(IntroTrigger kind, const IntroParam& param) {
  if (kind != currentStep->RefreshKind() || !currentStep->RefreshTrigger->IsTriggered(param)) return;
  engine::Log::Info("[IntroLog] ReadyToStart:" + currentStep->Id);
  if (MainIntroDialogBase* guide = introDialog.Get()) guide->ReadyToStart();
}

void VIntroManager::TryToFinishIntro(IntroTrigger kind, const IntroParam& param) {
  const VIntroStep& step = *currentStep;
  const bool hasButton = step.Type == IntroType::ClickButton || step.Type == IntroType::AnimationButton;
  // True for a button click on a step that normally ends by something else. If the finish kind is
  // ClickIntroButton itself, the click counts as the plain trigger, and its IsTriggered must
  // agree.
  const bool button = hasButton && kind == IntroTrigger::ClickIntroButton && step.FinishKind() != IntroTrigger::ClickIntroButton;
  if (!button && kind != step.FinishKind()) return;
  // The trigger is asked first even for the button, so the reason is BUTTON only when the trigger
  // refuses.
  if (step.FinishTrigger->IsTriggered(param)) FinishCurrent(FinishReason::TRIGGER);
  else if (button) FinishCurrent(FinishReason::BUTTON);
}

// --- ending a step -----------------------------------------------------------------------------

void VIntroManager::FinishCurrent(FinishReason reason) {
  if (!currentStep) return;
  // The state is emptied before any event goes out, so listeners see no running step and may start
  // one. The locals keep what the rest of this method needs.
  const std::shared_ptr<VIntroStep> step = std::exchange(currentStep, nullptr);
  const IntroParam param = std::exchange(currentParam, {});
  const engine::Ref<MainIntroDialogBase> guide = std::exchange(introDialog, {});
  UnRegisterIntro(*step);
  if (UserData* record = Record()) record->FinishIntro(step->Id);
  if (step->StartKind() == IntroTrigger::FindRightWord) Send(GameEvents::HideGuide::Create());
  const bool queued = !triggeredIntros.empty();
  // The next step takes over the open guide: it is reset and put back before TriggerIntro, so
  // StartCurrent finds it and opens no other. The finish is announced first, so waiters for this
  // step run before the next one starts.
  if (queued && triggeredIntros.front()->SkipShowAnimationIfNotFirst && guide) {
    guide->Reset();
    introDialog = guide;
    AnnounceFinished(step);
    TriggerIntro(step->StartKind(), param);
    LogFinishBi(*step, reason);
    return;
  }
  std::weak_ptr<VIntroManager*> alive = self;
  // Handed to Close when a guide is open, so it may run after the manager is gone, hence the weak
  // token. It repeats the start notification only if steps were queued.
  auto closed = [alive, step, queued, param] {
    std::shared_ptr<VIntroManager*> m = alive.lock();
    if (!m) return;
    (*m)->AnnounceFinished(step);
    if (queued) (*m)->TriggerIntro(step->StartKind(), param);
  };
  if (MainIntroDialogBase* open = guide.Get()) setup.guides->Close(*open, closed);
  else closed();
  LogFinishBi(*step, reason);
}

void VIntroManager::AnnounceFinished(const std::shared_ptr<VIntroStep>& step) {
  Send(VIntroEvents::IntroStepFinished::Create(*step));
  // Due waiters are moved out before any is called, so a callback can add a new waiter without
  // disturbing the list. Those with an expired owner are removed whatever step they wait for.
  std::vector<Waiter> due;
  std::erase_if(waiters, [&](Waiter& w) {
    if (w.owned && w.owner.expired()) return true;
    if (w.stepId != step->Id) return false;
    due.push_back(std::move(w));
    return true;
  });
  // The owner is checked once more, because an earlier callback in this loop may have destroyed
  // it.
  for (Waiter& w : due)
    if (!w.owned || !w.owner.expired()) w.callback(step.get());
}

void VIntroManager::StrandWaiters() {
  // A null step tells the waiters that the tutorial ended without finishing the step they waited
  // for.
  std::vector<Waiter> due = std::exchange(waiters, {});
  for (Waiter& w : due)
    if (!w.owned || !w.owner.expired()) w.callback(nullptr);
}

void VIntroManager::SkipCurrent(bool showAnimation) {
  if (!currentStep) return;
  // The pointer is read before introDialog is reset, and Close comes after the state is cleared.
  // The step is not written to the record, and no IntroStepFinished is sent.
  MainIntroDialogBase* guide = introDialog.Get();
  currentStep.reset();
  currentParam = {};
  introDialog.Reset();
  triggeredIntros.clear();
  if (guide) {
    guide->SetShowAnimation(showAnimation);
    setup.guides->Close(*guide, nullptr);
  }
  StrandWaiters();
}

// Gives up a step that cannot be shown. The queue is dropped too, but the steps stay registered
// and unfinished, so a later notification can try them again; waiters are released so that they do
// not wait for a guide that never opens.
void VIntroManager::Abandon(const std::string& why, engine::LogLevel level) {
  engine::Log::Write(level, why);
  currentStep.reset();
  currentParam = {};
  introDialog.Reset();
  triggeredIntros.clear();
  StrandWaiters();
}

void VIntroManager::SwitchIntros() {
  if (currentStep) FinishCurrent(FinishReason::FORCED);
  SetIsEnable(!isEnable);
}

void VIntroManager::ResetIntros() {
  // Finishing first matters: FinishCurrent writes the step into the record, and if it ran after
  // ResetIntros that entry would remain.
  if (currentStep) FinishCurrent(FinishReason::FORCED);
  if (UserData* record = Record()) record->ResetIntros();
  RegisterIntros();
}

// --- queries -----------------------------------------------------------------------------------

bool VIntroManager::IsIntroFinished(const std::string& stepId) {
  // With no step registered at all, nothing can ever finish a step: callers must not wait for one.
  if (!isEnable || !intros || intros->empty()) return true;
  // Without a user record each step counts as finished, so TryToStartIntro queues none.
  UserData* record = Record();
  return !record || record->GetIntroState(stepId);
}

bool VIntroManager::IsIntroRuning(const std::string& stepId) { return currentStep && currentStep->Id == stepId; }

bool VIntroManager::HasAnyOneWaitingFor(IntroTrigger, const IntroParam& param) {
  return currentStep && currentStep->StartTrigger->IsTriggered(param);
}

engine::Component* VIntroManager::CurrentDialog() { return introDialog.Get(); }

void VIntroManager::DoAfterRuningIntro(const engine::Object* owner, std::function<void(const VIntroStep*)> callback) {
  if (!callback) return;
  if (!currentStep) return callback(nullptr);
  // A follower that can no longer run would never end: wait for the running step instead.
  const std::string& next = currentStep->NextStepId;
  // If A runs and names B as next, the wait is for B, provided B is registered and unfinished;
  // otherwise it is for A.
  const bool followerRuns = !next.empty() && IsRegistered(next) && !IsIntroFinished(next);
  // The owned flag is kept apart from the token because an empty weak_ptr also reports expired;
  // without it, a waiter with no owner would be thrown away as dead.
  waiters.push_back({.owner = owner ? owner->LifeToken() : std::weak_ptr<void>(),
                     .owned = owner != nullptr,
                     .stepId = followerRuns ? next : currentStep->Id,
                     .callback = std::move(callback)});
}

bool VIntroManager::SetTriggerStartPredicator(IntroTrigger kind, const std::string& stepId, IntroPredicate predicate) {
  if (!intros) return false;
  auto it = intros->find(kind);
  if (it == intros->end()) return false;
  for (const std::shared_ptr<VIntroStep>& s : it->second)
    if (s->Id == stepId) {
      // Set on the trigger, not the step: steps whose file entries name the same trigger id share
      // it and get the predicate too.
      s->StartTrigger->StartPredicator = std::move(predicate);
      return true;
    }
  return false;
}

// Only marks the record. A step that is running goes on, and one still registered is passed over
// later by the check in TryToStartIntro.
void VIntroManager::FinishIntro(const std::string& stepId) {
  if (UserData* record = Record()) record->FinishIntro(stepId);
}

// Hides the mask but stops nothing else: notifications can still refresh or finish the step.
void VIntroManager::PauseIntro() {
  if (MainIntroDialogBase* guide = introDialog.Get()) guide->SetMaskVisible(false);
}

void VIntroManager::ResumeIntro() {
  if (MainIntroDialogBase* guide = introDialog.Get()) guide->SetMaskVisible(true);
}

bool VIntroManager::TouchOnIntroHighlight(engine::Vector2 screen) {
  MainIntroDialogBase* guide = introDialog.Get();
  return guide && guide->TouchOnHighlight(screen);
}

void VIntroManager::ShowHowToPlay(std::optional<std::string> boosterId, bool fade) {
  VUIManager* ui = VUIManager::Instance();
  if (!ui) return;
  VTableBooster::EntryPtr row;
  // An id without a row opens nothing, while no id at all opens the dialog with a null row.
  if (boosterId && !(row = VTableManager::Instance().GetBoosterByID(*boosterId))) {
    engine::Log::Warning("[HowToPlay] no booster row " + boosterId->substr(0, 40));
    return;
  }
  auto init = [row](MainHowToPlayDialog* pages) {
    if (pages) pages->Initialize(row);
  };
  // The fading push takes init as a callback; the plain one returns the dialog, so init is called
  // on the result and checks it for null.
  if (fade) ui->PushDialogFadePreviousDialog<MainHowToPlayDialog>(MainHowToPlayDialog::kAssetName, init);
  else init(ui->PushDialog<MainHowToPlayDialog>(MainHowToPlayDialog::kAssetName));
}

UserData* VIntroManager::Record() const { return setup.record(); }

void VIntroManager::Send(const std::shared_ptr<VGameEvent>& event) {
  if (VEventManager* b = VEventManager::Instance()) b->Send(event);
}
