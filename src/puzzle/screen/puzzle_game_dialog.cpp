/*
 * Runs a level from start-up to exit. Init prepares the pool and starts DoInit, which restores a
 * snapshot if there is one, builds the board and the wheel side by side, and opens input once both
 * are done. Touches then pass through the wheel's local space to LetterWheel, whose result drives
 * the letter views, the strip and the line, and the end of a touch sends the word to
 * CheckLinkedWord. A save loop runs from the finished board until the exit, when cells fall away
 * and pooled parts go back before the screen is destroyed.
 */
#include "puzzle/screen/puzzle_game_dialog.h"

#include <algorithm>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/world/frame_renderer.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_runtime_base.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/date_time.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/service_events.h"
#include "gamedata/tables/global_values.h"
#include "gamedata/tables/prefs_define.h"
#include "gamedata/tables/table_util.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/intro_events.h"
#include "puzzle/boosters/free_hint_tips.h"
#include "puzzle/model/game_events.h"
#include "puzzle/outcome/puzzle_game_animator.h"
#include "puzzle/screen/letter_sprites.h"
#include "ui/audio/audio_manager.h"
#include "ui/common/message_dialog.h"
#include "ui/registry/popup_events.h"
#include "ui/stack/ui_events.h"
#include "ui/stack/ui_manager.h"
#include "ui/widgets/touch_widgets.h"

namespace {

constexpr const char* kFreeHintStep = "step23";

using HandSwitch = PuzzleGameHandLayout::ESwitchType;
const std::vector<HandSwitch> kAllHandSwitches = {HandSwitch::AbsolutelySetting, HandSwitch::AntiXAxis,
                                                  HandSwitch::AntiYAxis, HandSwitch::AnitXAxisAnchor};

void SetShown(engine::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
void SetParentShown(engine::Component* c, bool on) {
  if (c && c->gameObject().Parent()) c->gameObject().Parent()->SetActive(on);
}
// Uses the object's own Animation first and falls back to one on its parents; with neither,
// nothing plays.
void PlayOnAnimationOf(engine::GameObject* object, const std::string& clip) {
  if (!object) return;
  engine::Animation* a = object->GetComponent<engine::Animation>();
  if (!a) a = object->GetComponentInParent<engine::Animation>();
  if (a) a->Play(clip);
}

// The map's water ripples at the current touch: the map builds above the level screens, so the tap goes
// to the touch step of the map's camera behind the level.
void ApplyMapRipple() { engine::FrameRenderer::TouchImageEffects(); }

}  // namespace

PuzzleGameDialog::PuzzleGameDialog()
    : touchLock(kAssetName, [](std::string_view key, const std::string& line) {
        engine::Log::Info("[VDEBUG]" + std::string(key) + ":" + line);
      }) {}

PuzzleGameDialog::~PuzzleGameDialog() = default;

std::shared_ptr<engine::Sprite> PuzzleGameDialog::GetLetterSprite(const std::string& letter, bool upper) {
  // The leading :: reaches the free function; without it the name would resolve to this method and
  // call itself without end.
  return ::GetLetterSprite(letter, upper);
}

// --- touch lock and view ---------------------------------------------------------------------------

void PuzzleGameDialog::OnSetTouchEnabled(bool en, const std::string& reason) {
  if (!touchLock.Set(en, reason, IsClosing())) return;
  // The raycaster takes the lock's InputOn and not `en`, so the lock decides whether input is
  // really on. When Set returns false the raycaster keeps its state.
  if (engine::GraphicRaycaster* r = Raycaster()) r->SetEnabled(touchLock.InputOn());
}

void PuzzleGameDialog::SetView(PuzzleGameView* v) {
  GameViewDialogBase<PuzzleGameView>::SetView(v);
  view = v;
  SetHand(PrefsDefine::HandType.Value(), kAllHandSwitches);
  if (v && v->bottomRoot) v->bottomRoot->SetActive(false);
}

// Switches just those layout elements whose switch type is in `types`, inactive ones included, so
// parts that are still hidden come up on the right side. A hand of 0 means right; other values
// mean left.
void PuzzleGameDialog::SetHand(int hand, const std::vector<HandSwitch>& types) {
  for (PuzzleGameHandLayout* l : gameObject().GetComponentsInChildren<PuzzleGameHandLayout>(true))
    if (std::find(types.begin(), types.end(), l->SwitchType()) != types.end())
      l->SwitchHandSettingByType(hand == 0 ? EHand::Right : EHand::Left);
}

// The settings group's toggle calls this after it has stored the preference; self-following
// elements (the level background) take the preference's own notice.
void PuzzleGameDialog::OnHandType(int value) {
  SetHand(value, kAllHandSwitches);
  PuzzleGameView* v = view.Get();
  if (PuzzleGameAnimator* mascot = v && v->dogAnimation ? v->dogAnimation->GetComponent<PuzzleGameAnimator>() : nullptr)
    mascot->SetRightHand(PrefsDefine::HandType.Value() == 0);
}

void PuzzleGameDialog::OnAppearFinished() {
  // Lets InitFinishGameStart go on, as it waits while this flag is set.
  showAnimPlayed = false;
  GameViewDialogBase<PuzzleGameView>::OnAppearFinished();
}

// --- start-up chain ----------------------------------------------------------------------------------

void PuzzleGameDialog::Init(std::shared_ptr<GamePlayData> data) {
  // Input stays locked through the whole start-up chain until InitFinishGameStart turns it on
  // again.
  SetTouchEnabled(false, "Init");
  gameData = std::move(data);
  PuzzleGameView* v = view.Get();
  // An existing pool on the object is reused, and one is added otherwise. The templates must be
  // set before DoInit starts, because the board, wheel and strip fetch their parts from this pool.
  pool = gameObject().GetComponent<ScreenPool>() ? gameObject().GetComponent<ScreenPool>()
                                                 : gameObject().AddComponent<ScreenPool>();
  if (v) {
    pool->SetTemplate(ReusablePart::LetterView, v->letterTemplate.Get());
    pool->SetTemplate(ReusablePart::ChooseAreaLetter, v->wheelLetterTemplate.Get());
    pool->SetTemplate(ReusablePart::LinkingAreaLetter, v->stripLetterTemplate.Get());
    pool->SetTemplate(ReusablePart::FloatAreaLetter, v->floatLetterTemplate.Get());
    if (v->linkedLetter) v->linkedLetter->SetPool(pool.Get());
    // The template's bound gives the unscaled cell size, from which CalcDisplayAreaLetter works
    // out the board's scale.
    if (LetterView* cell = v->letterTemplate ? v->letterTemplate->GetComponent<LetterView>() : nullptr)
      if (cell->bound) displayAreaLetterBaseSize = cell->bound->SizeDelta();
  }
  StartRoutine(DoInit().Named("PuzzleGameDialog.DoInit"));
}

// The steps depend on their order. TryRetrieve must finish before the board is built, because
// InitDisplayArea reads `retrieve` to decide about coins, and InitFinishGameStart comes last
// because it opens input. The bare frame waits spread the work over several frames.
engine::Routine PuzzleGameDialog::DoInit() {
  co_await InitGameFixedComponent();
  _InitEvent();
  co_await engine::NextFrame{};
  co_await TryRetrieve();
  co_await AsyncInitControl();
  InitTips();
  co_await engine::NextFrame{};
  co_await SyncInitGameMainArea();
  co_await InitFinishGameStart();
}

engine::Routine PuzzleGameDialog::InitGameFixedComponent() {
  PuzzleGameView* v = view.Get();
  if (!v || !gameData) co_return;
  // Optional buttons start hidden. The extra-word button is the exception: its parent shows at
  // once if ExtraWordStatus was already set, which RevealExtraButton does the first time it is
  // needed.
  SetParentShown(v->dictBtn.Get(), false);
  if (v->extraBtnObj && v->extraBtnObj->Parent()) v->extraBtnObj->Parent()->SetActive(PrefsDefine::ExtraWordStatus.Value() != 0);
  SetParentShown(v->btnFreeHintVideo.Get(), false);
  SetShown(v->tbVideo.Get(), false);
  SetShown(v->preBonusBtn.Get(), false);
  if (v->dailyAnim) v->dailyAnim->SetActive(false);
  SetShown(v->decoreBtn.Get(), false);
  for (auto& t : v->txtLevel) SetShown(t.Get(), false);
  // The game type doubles as the index into txtLevel, so the order of the labels in the view must
  // match the enum. A list that is too short leaves the level without a label but does not stop
  // the start-up.
  const int type = static_cast<int>(gameData->GameType);
  if (type < 0 || type > 3) {
    engine::Log::Error("unknown:" + std::to_string(type));
    co_return;
  }
  engine::Text* label = static_cast<size_t>(type) < v->txtLevel.size() ? v->txtLevel[static_cast<size_t>(type)].Get()
                                                                       : nullptr;
  if (!label) co_return;
  label->gameObject().SetActive(true);
  switch (gameData->GameType) {
    case GameType::NEWEST:
    case GameType::REPLAY: label->SetText(gameData->Services().LevelLabel(gameData->LevelId)); break;
    case GameType::MASTER: label->SetText(GameUtils::Localization("TID_UI_MASTER_LEVEL")); break;
    case GameType::DAILY: {
      const DateTime date = DateTime::FromUnixSeconds(gameData->DailyChallengeDate);
      // Pads the day to two digits, so the 7th reads "07" and the 17th stays "17".
      const std::string dd = (date.Day() < 10 ? "0" : "") + std::to_string(date.Day());
      label->SetText(GameUtils::Localization("TID_CODE_DAILY_LEVEL", dd, GameUtils::FromDateAbbMonth(date)));
      break;
    }
  }
}

void PuzzleGameDialog::_InitEvent() {
  InitGuideEvents();
  ListenLevelStartBoosterEvents();
}

// Tries to restore a saved game from the snapshot's "data" entry. A false result and an exception
// are treated alike: the error is logged, the snapshot is dropped and the level starts as a new
// one, so bad data cannot stop the start-up chain.
engine::Routine PuzzleGameDialog::TryRetrieve() {
  retrieve = false;
  if (gameData && gameData->snapshot) {
    bool ok = false;
    std::string message = "data not readable";
    try {
      ok = gameData->FromJSON((*gameData->snapshot)["data"]);
    } catch (const std::exception& e) {
      message = e.what();
    }
    if (ok) {
      retrieve = true;
      saver.MakeDirty();
    } else {
      engine::Log::Error("Retrieve game failed " + message + " ");
      gameData->snapshot.reset();
    }
  }
  // Reached with `retrieve` false both when there was no snapshot and when it could not be read. A
  // restored level keeps its key.
  if (!retrieve && gameData) gameData->Services().prefs->DeleteKey(GamePlayData::KEY_REPLAY_LEVEL);
  co_await engine::NextFrame{};
}

engine::Routine PuzzleGameDialog::AsyncInitControl() {
  // Counts the two routines still running. The counter is shared because their callbacks hold it
  // too, and each must call back once or the wait below would not end.
  auto left = std::make_shared<int>(2);
  StartRoutine(InitBtns([left] { --*left; }).Named("InitBtns"));
  StartRoutine(InitVideo([left] { --*left; }).Named("InitVideo"));
  while (*left > 0) co_await engine::NextFrame{};
}

engine::Routine PuzzleGameDialog::SyncInitGameMainArea() {
  // The wheel is built alongside the board and is not awaited here. Its handle goes into the
  // queue, which WaitingStart empties before input opens.
  _asyncQueue.push_back(StartRoutine(InitChooseAreaLinkingArea().Named("InitChooseAreaLinkingArea")));
  co_await InitDisplayArea();
}

// Holds the start until the opening animations have ended and the queued routines are done: first
// the screen's own animation, then the view's extra ones, then the queue.
engine::Routine PuzzleGameDialog::WaitingStart() {
  if (auto* a = gameObject().GetComponent<engine::Animation>())
    while (a->IsPlaying()) co_await engine::NextFrame{};
  if (PuzzleGameView* v = view.Get())
    for (auto& anim : v->ExtraAnims())
      while (anim && anim->IsPlaying()) co_await engine::NextFrame{};
  while (!_asyncQueue.empty()) {
    // The handle is taken out before the wait, so the queue may change while this routine is
    // suspended. A routine queued in the meantime is awaited too, since the loop checks the queue
    // again.
    engine::RoutineHandle h = _asyncQueue.front();
    _asyncQueue.pop_front();
    co_await h;
  }
}

engine::Routine PuzzleGameDialog::InitFinishGameStart() {
  co_await WaitingStart();
  // Nothing of the level reacts or plays while the loading overlay still covers it.
  while (showAnimPlayed || KivSDK::VGameRuntimeBase::IsGameLoading()) co_await engine::NextFrame{};
  SetTouchEnabled(true, "InitFinishGameStart");
  InitSingleTouchHandler();
  // The callbacks below may run after the screen has gone, so they hold a Ref and check it on each
  // call instead of capturing `this`.
  engine::Ref<PuzzleGameDialog> self(this);
  // The free-hint step's tip: heard on the screen's own events, so they end with it.
  auto freeHint = [self]() -> engine::Button* {
    PuzzleGameDialog* d = self.Get();
    return d && d->view ? d->view->btnFreeHintVideo.Get() : nullptr;
  };
  VGameEventComponent* events = GetEventComp();
  events->Listen<VIntroEvents::IntroDialogWillInit>([freeHint](VIntroEvents::IntroDialogWillInit& e) {
    if (e.step.Id == kFreeHintStep) HideFreeHintTips(freeHint());
  });
  events->Listen<VIntroEvents::IntroStepFinished>([self, freeHint](VIntroEvents::IntroStepFinished& e) {
    if (e.step.Id == kFreeHintStep) ShowFreeHintTips(freeHint(), self.Get());
  });
  TriggerBoosterUnlock();
  StartLevelStartBoosters();
  ITutorial& tutorial = Ports::Tutorial();
  constexpr IntroTrigger enter = IntroTrigger::LevelEnterComplete;
  // Must be set before TriggerIntro, so the free-hint step is considered only while its button is
  // visible. It is cleared once the intro has run, because it belongs to this screen's entry.
  tutorial.SetTriggerStartPredicator(enter, kFreeHintStep, [freeHint](const IntroParam&) {
    engine::Button* button = freeHint();
    return button && button->gameObject().ActiveInHierarchy();
  });
  tutorial.TriggerIntro(enter, gameData);
  tutorial.AfterRuningIntro(this, [self] {
    Ports::Tutorial().SetTriggerStartPredicator(IntroTrigger::LevelEnterComplete, kFreeHintStep, nullptr);
    PuzzleGameDialog* d = self.Get();
    // The intro can end after the screen has begun to close; no pop-ups are asked for then.
    if (!d || d->IsDestroying() || !d->gameData) return;
    engine::Log::Info("[VDEBUG]lv:" + d->gameData->Dump());
    auto args = std::make_shared<GameEvents::GamePopArgs>();
    args->type = d->gameData->GameType;
    // Play starts once the level's pop-ups are done; they may end after the screen is gone.
    auto started = [self](PopupCondition) {
      if (PuzzleGameDialog* live = self.Get(); live && !live->IsDestroying()) live->_started = true;
    };
    VEventManager::Instance()->Send(GameEvents::TriggerPopup::Create(PopupCondition::GAME_DIALOG, args, started));
  });
}

void PuzzleGameDialog::InitSingleTouchHandler() {
  PuzzleGameView* v = view.Get();
  // inputWired keeps a second call from subscribing again, which would handle each touch twice.
  if (!v || inputWired) return;
  inputWired = true;
  engine::Ref<PuzzleGameDialog> self(this);
  if (v->touchArea) {
    auto* h = v->touchArea->GetComponent<SingleTouchHandler>();
    if (!h) h = v->touchArea->AddComponent<SingleTouchHandler>();
    h->OnTouchBegan.Subscribe([self](engine::Vector2 p) {
      if (auto* d = self.Get()) d->OnTouchBegan(p);
    });
    h->OnTouchMoved.Subscribe([self](engine::Vector2 p, engine::Vector2 s) {
      if (auto* d = self.Get()) d->OnTouchMoved(p, s);
    });
    h->OnTouchEnded.Subscribe([self](engine::Vector2 p, engine::Vector2 s) {
      if (auto* d = self.Get()) d->OnTouchEnded(p, s);
    });
    h->OnClicked.Subscribe([self](engine::Vector2 p) {
      if (auto* d = self.Get()) d->OnTouchClicked(p);
    });
  }
  if (v->fullScreenTouchArea)
    v->fullScreenTouchArea->Add(TapReceiver::Kind::PointerClick, [self](engine::PointerEventData& data) {
      if (auto* d = self.Get()) d->OnTouchClicked(data.position);
    });
}

void PuzzleGameDialog::OnTouchClicked(engine::Vector2 screen) {
  // Without a UI manager or root canvas the screen point cannot be turned into a world point, so
  // just the ripple is left.
  if (VUIManager* ui = VUIManager::Instance(); ui && ui->rootCanvas())
    Ports::Aquarium().AroundClick(ui->rootCanvas()->ScreenToWorldPoint(screen), 1.5f);
  ApplyMapRipple();
}

void PuzzleGameDialog::OnUpdate() {
  if (outcomes) outcomes->Praise().PraiseUpdate();
  BoosterRemindUpdate();
}

// --- board ---------------------------------------------------------------------------------------------

void PuzzleGameDialog::UpdateUIWithBanner() {
  PuzzleGameView* v = view.Get();
  if (!v || !v->displayArea) return;
  engine::RectTransform& area = *v->displayArea.Get();
  // Anchors at the corners with zero offsets make the area fill its parent, so area.Size() below
  // measures the space that is really there.
  area.SetAnchorMin({0, 0});
  area.SetAnchorMax({1, 1});
  area.SetOffsetMin({0, 0});
  area.SetOffsetMax({0, 0});
  area.SetPivot({0.5f, 0.5f});
  area.SetAnchoredPosition({0, 0});
  if (!gameData || gameData->Answers().empty()) return;
  const auto [w, h] = gameData->Puzzle.CrossSize;
  BoardGrid grid = CalcDisplayAreaLetter(area.Size(), w, h, displayAreaLetterBaseSize.x);
  displayLetterScale = grid.scale;
  // Cells already on the board are scaled and placed again for the new grid. Those that are not
  // LetterViews have nothing to draw and are skipped. A cell shared by two crossing words is set
  // twice to the same values.
  for (CrossAnswer* a : gameData->Answers())
    for (LetterCell* c : a->Letters())
      if (auto* cell = dynamic_cast<LetterView*>(c)) {
        const auto [x, y] = cell->Coordinate;
        cell->transform().SetLocalScale({grid.scale, grid.scale, grid.scale});
        // The grid is indexed by row first, so y comes before x.
        const engine::Vector2 p = grid.rows[static_cast<size_t>(y)][static_cast<size_t>(x)].pos;
        cell->transform().SetLocalPosition({p.x, p.y, 0});
      }
}

// Fetches and places one board cell, or returns null when the pool has none to give, in which case
// InitDisplayArea takes a spare cell instead. The caller must have checked the view and its
// displayArea.
LetterCell* PuzzleGameDialog::MakeCell(CellCoordinate c, const BoardGrid& grid) {
  PuzzleGameView* v = view.Get();
  LetterView* cell = pool ? pool->Fetch<LetterView>(ReusablePart::LetterView, &v->displayArea->gameObject()) : nullptr;
  if (!cell) return nullptr;
  const engine::Vector2 p = grid.rows[static_cast<size_t>(c.second)][static_cast<size_t>(c.first)].pos;
  cell->Init(c, GetColor(ColorType::TARGET_WORD), GetColor(ColorType::LAST_WORD), p, grid.scale);
  // Overrides the scale so the cell stays invisible until InitDisplay grows it in.
  cell->transform().SetLocalScale({0, 0, 0});
  return cell;
}

engine::Routine PuzzleGameDialog::InitDisplayArea() {
  PuzzleGameView* v = view.Get();
  if (!v || !v->displayArea || !gameData) co_return;
  UpdateUIWithBanner();
  if (auto* img = v->displayArea->gameObject().GetComponent<engine::Image>()) img->SetEnabled(false);
  const auto [w, h] = gameData->Puzzle.CrossSize;
  const BoardGrid grid = CalcDisplayAreaLetter(v->displayArea->Size(), w, h, displayAreaLetterBaseSize.x);
  displayLetterScale = grid.scale;
  // The lambda holds `grid` by reference. That works because both live in this routine's frame,
  // which lasts across the waits while the cells are placed.
  BoardBuildSteps steps(*gameData, [this, &grid](CellCoordinate c) -> LetterCell* {
    if (LetterCell* cell = MakeCell(c, grid)) return cell;
    return spareCells.Make(c);
  });
  while (steps.PlaceUntilYield()) co_await engine::NextFrame{};
  // Set after the last cell is placed. The save loop saves before its first wait, so starting it
  // earlier could store a half-built board, and HideWithAnimation uses the flag to know whether
  // there are cells to drop.
  boardBuilt = true;
  StartSave();
  auto pending = std::make_shared<int>(0);
  std::set<LetterCell*> scheduled;
  for (CrossAnswer* a : gameData->Answers()) {
    // Coins are put on bonus words in a new level; a restored level skips this step.
    if (!retrieve && std::find(gameData->Puzzle.BonusWords.begin(), gameData->Puzzle.BonusWords.end(), a->Content) !=
                         gameData->Puzzle.BonusWords.end())
      for (LetterCell* c : a->Letters())
        if (auto* cell = dynamic_cast<LetterView*>(c)) cell->TryToSetBonus(1.0f, BonusLetterType::GAME_BONUS);
    for (LetterCell* c : a->Letters()) {
      auto* cell = dynamic_cast<LetterView*>(c);
      // A cell where two words cross appears in both answers. The set gives it one grow-in and one
      // count in `pending`.
      if (!cell || !scheduled.insert(c).second) continue;
      ++*pending;
      const float d = CellAppearDelay(cell->Coordinate, w, h);
      engine::Ref<LetterView> ref(cell);
      ComponentUtilExt::Delay(this, d, [ref, pending] {
        // A cell that is gone when its delay ends must still be counted off, or the wait at the
        // end of this routine would not finish.
        LetterView* l = ref.Get();
        if (!l) {
          --*pending;
          return;
        }
        l->StartRoutine(l->InitDisplay(kCellDisplayTime, [pending] { --*pending; }).Named("LetterView.InitDisplay"));
      });
    }
  }
  while (*pending > 0) co_await engine::NextFrame{};
}

// --- wheel ---------------------------------------------------------------------------------------------

engine::Routine PuzzleGameDialog::InitChooseAreaLinkingArea() {
  PuzzleGameView* v = view.Get();
  if (!v || !gameData) co_return;
  if (v->lineRoot) {
    // A polyline already on the object is reused, so running this again does not stack a second
    // one.
    auto* l = v->lineRoot->GetComponent<engine::UiPolyline>();
    if (!l) l = v->lineRoot->AddComponent<engine::UiPolyline>();
    line = l;
    if (!v->lineMaterial.empty()) l->SetSprite(engine::Sprites::Get().Load(v->lineMaterial));
    l->SetColor(GetColor(ColorType::LINE));
    l->SetThickness(v->lineWidth);
    // Keeps the line from catching touches meant for the wheel beneath it.
    l->SetRaycastTarget(false);
    l->SetPoints({});
    l->SetEndCaps(true);
  }
  lettersInChoose.clear();
  chooseLetterPos.clear();
  // The first daily puzzle asks for its letters with kFirstDailyWheelLevel in place of its own
  // level id; other levels use LevelId.
  int lv = gameData->LevelId;
  const IPuzzleTables* tables = gameData->Services().tables;
  if (gameData->IsDaily() && tables && tables->DailyChallengeFirstLevel() &&
      gameData->RealPuzzleId == *tables->DailyChallengeFirstLevel())
    lv = kFirstDailyWheelLevel;
  const std::string letters = gameData->Puzzle.AllLetter(lv);
  const int n = static_cast<int>(letters.size());
  wheel.Build(letters);
  if (n == 3 && v->chooseArea)
    v->chooseArea->SetAnchoredPosition(v->chooseArea->AnchoredPosition() - engine::Vector2{0, kThreeLetterWheelDrop});
  if (v->chooseLettersRoot) v->chooseLettersRoot->SetAnchoredPosition({0, 0});
  if (v->lineRoot)
    if (auto* r = dynamic_cast<engine::RectTransform*>(&v->lineRoot->transform())) r->SetAnchoredPosition({0, 0});
  co_await engine::NextFrame{};
  const engine::Color color = GetColor(ColorType::WORD_SELECT);
  const WheelMetrics& m = wheel.Metrics();
  for (int i = 0; i < n; ++i) {
    ChooseAreaLetter* l =
        v->chooseLettersRoot && pool
            ? pool->Fetch<ChooseAreaLetter>(ReusablePart::ChooseAreaLetter, &v->chooseLettersRoot->gameObject())
            : nullptr;
    if (l) {
      l->Init(letters.substr(static_cast<size_t>(i), 1), color, m.letterScale, m.chooseLetterPosRadius, i, n, 0);
      l->Index = i;
      // Views are added in slot order because the touch code uses a wheel slot as the index into
      // this list.
      lettersInChoose.push_back(l);
      chooseLetterPos.push_back(l->trans() ? l->trans()->AnchoredPosition() : engine::Vector2{});
    }
    // Letters appear one after another; five of them take about 0.35 seconds.
    co_await engine::WaitSeconds{0.07};
  }
  // A slot can be linked once at a time, so a word has at most n letters and the strip needs no
  // more than n views.
  if (v->linkedLetter) co_await v->linkedLetter->Init(n, v->linkingScale, GetColor(ColorType::LINKED_WORD));
}

// Converts to the local space of chooseLettersRoot, whose origin is the wheel centre that
// LetterWheel measures from. False means there is no view or canvas to convert with, and the touch
// is ignored.
bool PuzzleGameDialog::LocalPointOnWheel(engine::Vector2 screen, engine::Vector2& local) const {
  PuzzleGameView* v = view.Get();
  VUIManager* ui = VUIManager::Instance();
  if (!v || !v->chooseLettersRoot || !ui || !ui->rootCanvas()) return false;
  return ui->rootCanvas()->ScreenPointToLocalPointInRectangle(*v->chooseLettersRoot.Get(), screen, local);
}

void PuzzleGameDialog::OnTouchBegan(engine::Vector2 screen) { OnTouch(screen, screen); }

void PuzzleGameDialog::OnTouch(engine::Vector2 screen, engine::Vector2) {
  if (Ports::Tutorial().TouchOnIntroHighlight(screen)) PauseGuide();
  engine::Vector2 q;
  if (!LocalPointOnWheel(screen, q)) return;
  bbb = q;
  // A copy, because a step back removes the last slot from the wheel's list; the view to unlink is
  // then before.back(). A step back needs at least two linked letters, so the copy is not empty
  // there.
  const std::vector<size_t> before = wheel.Linked();
  const LinkStep step = wheel.OnTouch(q);
  if (step != LinkStep::None) {
    VAudioManager* audio = VAudioManager::Instance();
    if (step == LinkStep::Linked) {
      const size_t slot = wheel.Linked().back();
      if (slot < lettersInChoose.size()) lettersInChoose[slot]->LinkLetter();
      // The sounds go by chain length: linking the third letter passes 3, and so does stepping
      // back from it, since the cancel sound uses the length before the step.
      if (audio) audio->PlayLetterConnectSound(static_cast<int>(wheel.Linked().size()));
    } else {
      if (audio) audio->PlayLetterCancelSound(static_cast<int>(before.size()));
      const size_t dropped = before.back();
      if (dropped < lettersInChoose.size()) lettersInChoose[dropped]->DisLinkLetter(false);
    }
    UpdateLinkedDisplay();
  }
  // Redrawn even when no letter changed, because the line's loose end follows the finger.
  std::vector<engine::Vector2> points = wheel.LineWithFinger(q);
  UpdateLine(&points);
}

// Links a slot directly, without a finger: the view and strip follow as in OnTouch, but there is
// no sound and the line is not redrawn. `slot` must be a slot of the built wheel, as LetterWheel
// looks it up with at(), which throws otherwise.
void PuzzleGameDialog::LinkLetter(size_t slot) {
  const std::vector<size_t> before = wheel.Linked();
  const LinkStep step = wheel.LinkLetter(slot);
  if (step == LinkStep::Linked && slot < lettersInChoose.size()) lettersInChoose[slot]->LinkLetter();
  if (step == LinkStep::SteppedBack && before.back() < lettersInChoose.size())
    lettersInChoose[before.back()]->DisLinkLetter(false);
  if (step != LinkStep::None) UpdateLinkedDisplay();
}

void PuzzleGameDialog::OnTouchMoved(engine::Vector2 screen, engine::Vector2 start) {
  OnTouch(screen, start);
  const float now = static_cast<float>(engine::Time::GameTime());
  // Move events can come every frame; this limits the ripple to about ten a second during a drag.
  if (now - lastTime > 0.1f) {
    ApplyMapRipple();
    lastTime = now;
  }
}

void PuzzleGameDialog::OnTouchEnded(engine::Vector2 screen, engine::Vector2 start) {
  // The dictionary is held back while a tutorial runs, but the linked word is checked either way.
  if (!Ports::Tutorial().IsRuning()) TryOpenDict(screen, start);
  CheckResult();
}

void PuzzleGameDialog::CalcBazier() {
  // These points leave out the finger, so the line snaps back to the linked letters alone. A
  // single letter gives no line.
  const std::vector<engine::Vector2>& points = wheel.LinePoints();
  UpdateLine(points.size() > 1 ? &points : nullptr);
}

// Null, like fewer than two points, clears the line.
void PuzzleGameDialog::UpdateLine(const std::vector<engine::Vector2>* points) {
  engine::UiPolyline* l = line.Get();
  if (!l) return;
  if (!points || points->size() <= 1) l->SetPoints({});
  else l->SetPoints(*points);
}

void PuzzleGameDialog::UpdateLinkedDisplay() {
  PuzzleGameView* v = view.Get();
  if (!v || !v->linkedLetter) return;
  std::vector<std::string> words;
  for (size_t slot : wheel.Linked()) words.push_back(wheel.Letters()[slot].content);
  v->linkedLetter->RefreshLetters(words);
}

void PuzzleGameDialog::ClearLinked() {
  SetTouchEnabled(false, "ClearLinked");
  // Must come before wheel.ClearLinked, which empties the points it reads. The loop over the
  // linked slots below has the same need.
  CalcBazier();
  engine::Ref<PuzzleGameDialog> self(this);
  ComponentUtilExt::Delay(this, 0.15f, [self] {
    if (PuzzleGameDialog* d = self.Get()) {
      d->SetTouchEnabled(true, "ClearLinked");
      d->UpdateLine(nullptr);
    }
  });
  for (size_t slot : wheel.Linked())
    if (slot < lettersInChoose.size()) lettersInChoose[slot]->DisLinkLetter(true);
  wheel.ClearLinked();
}

LinkResult PuzzleGameDialog::CheckResult() {
  // LinkedWord returns a new string, so the word stays intact even if the links are cleared while
  // it is being judged.
  const LinkResult result = CheckResult(wheel.LinkedWord());
  if (result == LinkResult::RIGHT || result == LinkResult::EXTRA)
    if (engine::Prefs* prefs = &engine::Engine::Current().GetPrefs(); prefs->GetInt("IS_SHUFFLE", 0) > 0)
      prefs->SetInt("IS_SHUFFLE", -1);
  return result;
}

LinkResult PuzzleGameDialog::CheckResult(const std::string& word) {
  if (!gameData) return LinkResult::FINISH;
  const LinkResult result = CheckLinkedWord(*gameData, word, guideForceAnswer, *this);
  // A tap that linked one letter, or none, is judged but not logged.
  if (word.size() > 1)
    engine::Log::Info(std::string("[") + kAssetName + "]word " + word + " judged " + std::to_string(static_cast<int>(result)));
  return result;
}

// Shows the extra-word button the first time it is needed and stores that, so
// InitGameFixedComponent shows it from the start in later levels. If it is already visible and
// recorded, nothing happens.
void PuzzleGameDialog::RevealExtraButton() {
  PuzzleGameView* v = view.Get();
  if (!v || !v->extraBtnObj) return;
  engine::GameObject* parent = v->extraBtnObj->Parent();
  if ((parent && !parent->ActiveSelf()) || PrefsDefine::ExtraWordStatus.Value() == 0) {
    PrefsDefine::ExtraWordStatus.SetValue(1);
    // The parent has to be active before the clip is started on its child.
    if (parent) parent->SetActive(true);
    PlayOnAnimationOf(v->extraBtnObj.Get(), "game_tishici_chuxian");
  }
}

void PuzzleGameDialog::ShakeExtraButton() {
  if (PuzzleGameView* v = view.Get()) PlayOnAnimationOf(v->extraBtnObj.Get(), "game_tishici");
}

// --- save loop -----------------------------------------------------------------------------------------

void PuzzleGameDialog::StartSave() {
  // Ends a running loop first, so that two loops do not save side by side.
  StopSave();
  saveRoutine = StartRoutine(Save().Named("PuzzleGameDialog.Save"));
}

void PuzzleGameDialog::StopSave() {
  if (saveRoutine) saveRoutine.Stop();
}

// Saves at once and then after each real second. The loop has no end of its own and runs until
// StopSave.
engine::Routine PuzzleGameDialog::Save() {
  while (true) {
    if (gameData) saver.ForceSave(*gameData);
    co_await engine::WaitRealSeconds{1.0};
  }
}

// --- exit ----------------------------------------------------------------------------------------------

void PuzzleGameDialog::OnBackKey() {
  // While input is locked, as during start-up, or while a tutorial runs, the back key does
  // nothing.
  if (!GetTouchEnabled() || Ports::Tutorial().IsRuning()) return;
  engine::Ref<PuzzleGameDialog> self(this);
  VCommonMessageDialog* box = VCommonMessageDialog::CreateWithTwoBtn(
      true,
      [self](VCommonMessageDialog::ButtonName button, VCommonMessageDialog* d) {
        VUIManager* ui = VUIManager::Instance();
        if (!ui) return;
        // BTN1 confirms leaving. OnHome waits for the message box to be popped, so the level is
        // not popped from beneath it; the other button just closes the box.
        if (button == VCommonMessageDialog::ButtonName::BTN1) {
          ui->PopDialog(d, [self] {
            if (PuzzleGameDialog* g = self.Get()) g->OnHome();
          });
        } else {
          ui->PopDialog(d);
        }
      },
      false);
  if (box)
    box->SetContent("TID_UI_QUIT_LEVEL_INFOM", "TID_UI_DO_YOU_REALLY_WANT_TO_QUIT_LEVEL", {}, "TID_UI_YES", "TID_UI_NO");
}

void PuzzleGameDialog::OnHome() {
  if (!gameData) return;
  Ports::Shop().SetBackFromNewLevel(!gameData->IsReplay());
  _OnHomeCommon();
  // A master game returns to the level after the last one in the table: with a maximum of 200 the
  // map opens at 201.
  const int level = gameData->IsMaster() ? VTableUtil::MaxLevelID() + 1 : gameData->LevelId;
  VUIManager* ui = VUIManager::Instance();
  if (!ui) return;
  // Captures just the level number, because HideWithAnimation destroys the screen before it runs
  // its callback.
  ui->PopDialog(this, [level] {
    VEventManager::Instance()->Send(GameEvents::SwitchToLevelMap::Create(level, false, kAssetName));
  });
}

void PuzzleGameDialog::_OnHomeCommon() {
  Ports::Aquarium().Quit();
  PuzzleGameView* v = view.Get();
  // Folds the settings group away if the player left it open.
  if (v && v->goSettingGroup && v->goSettingGroup->ActiveSelf() && v->settingBtn)
    PlayOnAnimationOf(v->settingBtn->gameObject().Parent(), "Game_Dialog_close_setting_node");
}

void PuzzleGameDialog::PlayExitAnim() {
  // The exit clips play once, however often this is called.
  if (exitAnimPlayed) return;
  ProcExtraAnims("close");
  exitAnimPlayed = true;
  if (auto* a = gameObject().GetComponent<engine::Animation>()) a->Play("Game_Dialog_close");
}

void PuzzleGameDialog::HideWithAnimation(std::function<void()> callback, bool) {
  UpdateBanner();
  PlayExitAnim();
  // Saving stops before the cells start to move and are later recycled.
  StopSave();
  PuzzleGameView* v = view.Get();
  // A screen popped before its board exists has no cells to let fall.
  if (gameData && boardBuilt && !gameData->Answers().empty() && !gameData->Answers().front()->Letters().empty()) {
    // Used as the cell height when the first cell is not a LetterView or has no bound. Cells fall
    // three heights, so 330 units with this value.
    float d = 110;
    if (auto* first = dynamic_cast<LetterView*>(gameData->Answers().front()->Letters().front()); first && first->bound)
      d = first->bound->SizeDelta().y;
    const auto [w, h] = gameData->Puzzle.CrossSize;
    // Shared cells are visited once; a second pass would start another fade and fall on the same
    // cell.
    std::set<LetterCell*> seen;
    for (CrossAnswer* a : gameData->Answers())
      for (LetterCell* c : a->Letters()) {
        auto* cell = dynamic_cast<LetterView*>(c);
        if (!cell || !seen.insert(c).second) continue;
        // The fade and the fall of a cell share one delay, so they begin together.
        const float delay = CellFallDelay(cell->Coordinate, w, h);
        if (auto* group = cell->gameObject().GetComponent<engine::CanvasGroup>())
          engine::Tweens::Fade(*group, 0, 0.2f).SetDelay(delay);
        if (engine::RectTransform* r = cell->Rect())
          engine::Tweens::MoveAnchoredY(*r, r->AnchoredPosition().y - 3 * d, 0.6f).SetDelay(delay);
      }
  }
  if (v && v->chooseAreaObject) {
    engine::Tweens::Scale(v->chooseAreaObject->transform(), 0.f, 0.7f);
    if (auto* group = v->chooseAreaObject->GetComponent<engine::CanvasGroup>()) engine::Tweens::Fade(*group, 0, 0.4f);
  }
  PlayAttachButtonsHideAnimation(0);
  engine::Ref<PuzzleGameDialog> self(this);
  // Waits as long as the wheel takes to shrink, then tidies up in a fixed order: pooled parts go
  // back while the objects still exist, the screen is destroyed, and the callback comes last. If
  // the screen is already gone by then, the callback is not called.
  ComponentUtilExt::Delay(this, 0.7f, [self, callback] {
    PuzzleGameDialog* d = self.Get();
    if (!d) return;
    d->OnClearDialogsTillLevel();
    d->OnDisappearFinished();
    engine::Destroy(&d->gameObject());
    if (callback) callback();
  });
}

void PuzzleGameDialog::OnClearDialogsTillLevel() {
  Ports::Aquarium().SetFishDeactive();
  RecycleOnExit();
}

// Returns cells, wheel letters and strip letters to the pool. It needs both view and pool, so it
// has to run before the screen object is destroyed.
void PuzzleGameDialog::RecycleOnExit() {
  PuzzleGameView* v = view.Get();
  ScreenPool* p = pool.Get();
  if (!v || !p) return;
  if (v->displayArea)
    for (LetterView* cell : v->displayArea->gameObject().GetComponentsInChildren<LetterView>(true)) {
      OverlayObject* figure = nullptr;
      // The Decor figure is taken off the cell and destroyed here, so it does not travel into the
      // pool with it.
      if (cell->TryEraseOverlayObject(Decor, figure) && figure) engine::Destroy(&figure->gameObject());
      p->Recycle(ReusablePart::LetterView, &cell->gameObject());
    }
  if (v->chooseLettersRoot) {
    engine::GameObject& root = v->chooseLettersRoot->gameObject();
    // Counts down because recycling may take the child out of the root; going up would then skip
    // every second letter.
    for (int i = root.ChildCount() - 1; i >= 0; --i) p->Recycle(ReusablePart::ChooseAreaLetter, root.Child(i));
  }
  // These pointers now refer to recycled views and must not be used again.
  lettersInChoose.clear();
  if (v->linkedLetter) v->linkedLetter->RecycleOnExit();
}

void PuzzleGameDialog::OnLoseTop(VGameDialogBase* newTop) {
  // Fades the level out just for dialogs on the manual-hide list; under other dialogs it stays
  // visible. OnBecomeTop makes the same check on the dialog that left, so each fade-out has its
  // matching fade-in.
  if (!newTop || !VTableUtil::InManualHideWhiteList(newTop->DialogName())) return;
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) engine::Tweens::Fade(*group, 0, 0.2f);
}

void PuzzleGameDialog::OnBecomeTop(VGameDialogBase* oldTop) {
  if (!oldTop || !VTableUtil::InManualHideWhiteList(oldTop->DialogName())) return;
  if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
    engine::Tweens::Fade(*group, 1, 0.4f).SetDelay(0.4f);
}

void PuzzleGameDialog::InitAttachButtons() { SetGameState(false); }

void PuzzleGameDialog::SetGameState(bool weekly) {
  // Handled before the gameData check, so the weekly state can be set without a level.
  if (weekly) {
    VGlobalValues::Current().GameState = "weekly";
    return;
  }
  if (!gameData) return;
  switch (gameData->GameType) {
    case GameType::DAILY: VGlobalValues::Current().GameState = "daily"; break;
    case GameType::NEWEST:
      // A newest level counts as "beginner_box" while BeginBoxStatus is 1, and as "main"
      // otherwise.
      VGlobalValues::Current().GameState = PrefsDefine::BeginBoxStatus.Value() == 1 ? "beginner_box" : "main";
      break;
    case GameType::REPLAY: VGlobalValues::Current().GameState = "replay"; break;
    case GameType::MASTER: VGlobalValues::Current().GameState = "master"; break;
  }
}

void PuzzleGameDialog::ActivateAnAnswer() {
  if (gameData) EditorActiveOneWord(gameData->Puzzle.Answer);
}

// Submits the words in order, skipping those already found, and stops at the first one judged
// RIGHT or EXTRA, so one call solves at most one word. It uses the overload that takes a word, so
// the wheel's links are not read and IS_SHUFFLE is not changed here.
void PuzzleGameDialog::EditorActiveOneWord(const std::vector<std::string>& words) {
  if (!gameData) return;
  for (const std::string& w : words) {
    const auto& found = gameData->FoundWords();
    if (std::find(found.begin(), found.end(), w) != found.end()) continue;
    const LinkResult r = CheckResult(w);
    if (r == LinkResult::RIGHT || r == LinkResult::EXTRA) return;
  }
}
