// Cells whose letter became known: their picture, their coin and the decoration figure on them.
#include <algorithm>
#include <set>

#include "engine/anim/animation.h"
#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports/game_ports.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/model/game_play_data.h"
#include "puzzle/outcome/float_area_view.h"
#include "puzzle/outcome/outcome_flights.h"
#include "puzzle/outcome/overlay_object.h"
#include "puzzle/outcome/puzzle_game_outcomes.h"
#include "ui/audio/audio_manager.h"
#include "ui/fly/fly_utils.h"

namespace {

constexpr float kFishScareRadius = 2.5f;
constexpr float kHopTime = 0.35f;
constexpr float kFigureToHintDelay = 0.3f;
constexpr float kCoinFlyTime = 0.75f;
constexpr float kCoinSyncResumeDelay = 0.2f;
constexpr float kCoinSyncTime = 0.3f;

void Send(const std::shared_ptr<VGameEvent>& e) {
  if (VEventManager* bus = VEventManager::Instance()) bus->Send(e);
}

// Dividing by the length removes the transform's scale: (0, 2, 0) becomes (0, 1, 0). A zero length
// falls back to world up, which avoids a division by zero.
engine::Vector3 Up(const engine::Transform& t) {
  engine::Vector3 up = t.TransformVector({0, 1, 0});
  float len = up.Length();
  return len > 0 ? up * (1 / len) : engine::Vector3{0, 1, 0};
}

// The curve a figure takes to `end`: bent out along the figure's up direction by half the distance.
std::vector<engine::Vector3> FigurePath(const engine::Transform& figure, engine::Vector3 end) {
  // For a figure at (0, 0, 0) with up (0, 1, 0) and end (4, 0, 0), the distance is 4 and the bend
  // lies at (0, 2, 0). The first control equals the start, so the halfway sample is (0.5, 0.75,
  // 0).
  engine::Vector3 start = figure.Position();
  engine::Vector3 bend = start + Up(figure) * (0.5f * (end - start).Length());
  return outcome_flights::CubicPath(start, start, bend, end);
}

}  // namespace

bool PuzzleGameOutcomes::HintTargetOrderByDecor::NeedOrderBy(const CrossAnswer&, const LetterCell& ltr) const {
  return screen_.OverlayObjectCount(ltr) > 0;
}

// Negative when x carries fewer overlay figures than y: counts 0 and 2 give -2, equal counts give
// 0.
int PuzzleGameOutcomes::HintTargetOrderByDecor::Compare(const HintTarget& x, const HintTarget& y) const {
  return screen_.OverlayObjectCount(*x.View()) - screen_.OverlayObjectCount(*y.View());
}

// Reveals the cells of all given answers in one pass. The set foundHintslevel2 is filled here to
// drop the repeats that crossing answers bring, stays filled during the target search and the
// reveals, and is emptied at the end.
void PuzzleGameOutcomes::OnCrossAnswerRevealed(const std::vector<CrossAnswer*>& answers) {
  GamePlayData& data = Data();
  data.foundHintslevel2.clear();
  std::vector<LetterCell*> cells;  // each cell once, in answer order
  for (CrossAnswer* a : answers)
    for (LetterCell* c : a->Letters())
      if (data.foundHintslevel2.insert(c).second) cells.push_back(c);
  // Searched before the reveals below, because they take figures off their cells and the overlay
  // condition would then no longer match. The list is shared by all the calls, so each figure that
  // flies removes its own target from it.
  auto hts = std::make_shared<std::vector<HintTarget>>(data.FindHintTargetByCondition(
      cells, [this](const LetterCell& c) { return screen_->HasOverlayObject(c, Decor); },
      [this](const CrossAnswer& a, const LetterCell& c) { return decorOrder_->NeedOrderBy(a, c); }, false));
  for (LetterCell* c : cells) OnLetterRevealed(c, false, -1, hts);
  data.foundHintslevel2.clear();
}

// Settles one revealed cell: synchronise its state, collect its coin, then find a new place for
// its figure. A hint's figure hops to the next decor cell if there is one; otherwise it flies to a
// target from hts, and with no target left it disappears.
void PuzzleGameOutcomes::OnLetterRevealed(LetterCell* cell, bool isHint, int belongOrder,
                                          std::shared_ptr<std::vector<HintTarget>> hts) {
  if (!cell) return;
  Ports::Aquarium().AroundClick(screen_->CellPosition(*cell), kFishScareRadius);
  cell->SyncState();
  if (cell->HasBonus() && cell->ShowOrHinted()) CollectBonus(cell);
  // From here the figure belongs to no cell, so each path below has to place it or send it back to
  // the pool.
  OverlayObject* figure = screen_->TakeOverlayObject(*cell, Decor);
  if (!figure) return;
  LetterCell* next = nullptr;
  if (isHint && Data().TryFindNextDecorTarget(cell, belongOrder, next) && next) {
    // The next cell gets its overlay bit before HopOverlay hands it the figure through
    // LoadOverlay.
    next->SetOverlayBitMask(Decor, belongOrder);
    HopOverlay(figure, next);
    return;
  }
  if (hts && !hts->empty()) return FlyOverlayToTarget(figure, hts);
  DisappearOverlay(figure);
}

// Gives the figure to the next cell first and animates it afterwards, so the cell holds it while
// it is still in the air. The tween keeps a raw pointer to next, which must outlive the hop. Touch
// comes back in the completion callback.
void PuzzleGameOutcomes::HopOverlay(OverlayObject* figure, LetterCell* next) {
  screen_->SetTouchEnabled(false, "");
  screen_->LoadOverlay(*next, Decor, figure);
  engine::Ref<PuzzleGameOutcomes> self(this);
  engine::Ref<OverlayObject> ref(figure);
  figure->Play("run", true);
  std::vector<engine::Vector3> path = FigurePath(*figure->Transform(), screen_->CellPosition(*next));
  engine::Tweens::MovePath(*figure->Transform(), path, kHopTime).SetEase(engine::Ease::Linear).OnComplete(
      [self, ref, next] {
        if (!self) return;
        self->screen_->PlayCellCommonEffect(*next);
        if (OverlayObject* f = ref.Get()) f->Play("idle", true);
        if (next->HasBonus()) self->CollectBonus(next);
        self->screen_->SetTouchEnabled(true, "");
      });
}

// Uses up the last target in the list, which must not be empty since back() needs an element. The
// figure itself is the flying object, and landing reveals the target's letter through
// ProcessRandomHint.
void PuzzleGameOutcomes::FlyOverlayToTarget(OverlayObject* figure, std::shared_ptr<std::vector<HintTarget>> hts) {
  HintTarget target = hts->back();
  hts->pop_back();
  figure->Play("run", false);
  LetterCell* cell = target.View();
  std::vector<engine::Vector3> path = FigurePath(*figure->Transform(), screen_->CellPosition(*cell));
  engine::Ref<PuzzleGameOutcomes> self(this);
  engine::Ref<OverlayObject> ref(figure);
  HintFlyObject fly;
  fly.Reason = RevealReason::DECORHINT;
  fly.GetFlyObj = [ref] { return ref ? ref->SceneObject() : nullptr; };
  fly.OnDestory = [self, ref](engine::GameObject*) {
    // The figure is pooled, so landing plays its exit and recycles it, unlike the default hint
    // effect, which is destroyed.
    if (self && ref) self->DisappearOverlay(ref.Get());
  };
  fly.Sound = "daily_hint_letter";
  // Setting Path makes ProcessRandomHint follow this curve, so the start transform passed below
  // does not steer the flight. The curve is fixed now, before the 0.3 s delay.
  fly.Path = path;
  StartRoutine(ProcessRandomHint(kFigureToHintDelay, engine::Ref<engine::Transform>(figure->Transform()), target,
                                 [self, cell] {
                                   if (self) self->screen_->PlayCellCommonEffect(*cell);
                                 },
                                 fly));
}

void PuzzleGameOutcomes::DisappearOverlay(OverlayObject* figure) {
  // The flag turns a repeated call into a no-op; without it the same figure could enter the pool
  // twice and be handed to two cells.
  if (!figure || figure->IsDirty) return;
  figure->IsDirty = true;
  engine::Ref<PuzzleGameOutcomes> self(this);
  engine::Ref<OverlayObject> ref(figure);
  // The figure goes back once the clip completes, or at once if the clip cannot play, because Play
  // then runs the action directly.
  figure->Play("butterfly_disappear", false, [self, ref] {
    if (self && ref) self->RecycleFigure(self->DecorPoolName(), ref->SceneObject());
  });
}

// Pays the coins straight away and lets the picture catch up: a coin appears on the cell, flies to
// the counter, and the counter resumes shortly after landing. The pause sent here needs a matching
// resume on the path without a flight too.
void PuzzleGameOutcomes::CollectBonus(LetterCell* cell) {
  PlayOutcomeSound("coin_add");
  // Read before CollectCellBonus takes the coin off the cell, since the reason given to AddCoins
  // depends on it.
  const BonusLetterType kind = cell->BonusType;
  screen_->CollectCellBonus(*cell);
  Send(GameEvents::UserResSyncPause::Create(ItemType::COIN));
  auto config = VTableUtil::GameConfig();
  screen_->AddCoins(config ? config->BonusLetterCoin : 0,
                    kind == BonusLetterType::GAME_BONUS ? "bonus_words" : "pre_booster");
  engine::Transform* counter = screen_->CoinFlyTarget();
  FloatAreaView* area = view_.floatArea.Get();
  FloatAreaLetterView* coin = counter && area ? area->FetchOne() : nullptr;
  if (!coin) {  // no counter to fly to: the coins are in, the counter follows again
    Send(GameEvents::UserResSyncResume::Create(ItemType::COIN, 0));
    return;
  }
  coin->Init("");
  coin->transform().SetPosition(screen_->CellPosition(*cell));
  const float s = screen_->DisplayLetterScale();
  coin->transform().SetLocalScale({s, s, 1});
  engine::Ref<PuzzleGameOutcomes> self(this);
  engine::Ref<FloatAreaLetterView> ref(coin);
  engine::Ref<engine::Transform> target(counter);
  auto fly = [self, ref, target] {
    FloatAreaLetterView* c = ref.Get();
    if (!self || !c) return;
    if (engine::GameObject* picture = c->coin.Get()) self->PlayClip(picture, "coinfly_01");
    // If the counter has gone by now, the coin ends where it stands, so the flight is still sent
    // with its landing callbacks.
    engine::Vector3 end = target ? target->Position() : c->transform().Position();
    Send(GameEvents::FlyObjects::Create(
        [ref] { return ref ? &ref->gameObject() : nullptr; },
        [self, ref](engine::GameObject*) {
          if (self && self->view_.floatArea) self->view_.floatArea->RecycleOne(ref.Get());
          GameUtils::ShopBtnPlayAnim();
        },
        c->transform().Position(), end,
        [self] {
          if (VAudioManager* audio = VAudioManager::Instance()) audio->PlayCoinGet();
          // The delay runs on this component, so it is only started while the component exists.
          if (self)
            ComponentUtilExt::Delay(self.Get(), kCoinSyncResumeDelay, [] {
              Send(GameEvents::UserResSyncResume::Create(ItemType::COIN, kCoinSyncTime));
            });
        },
        nullptr, 1, kCoinFlyTime));
  };
  float appear = coin->coin ? PlayClip(coin->coin.Get(), "coinfly_01_appear") : 0.f;
  // The flight starts just after the appear clip; without a coin picture the wait is only 0.001 s.
  ComponentUtilExt::Delay(this, appear + 0.001f, fly);
}

std::string PuzzleGameOutcomes::DecorPoolName() const {
  const auto& row = Data().DecorHintBoosterConfig;
  return row ? row->Id : std::string();
}

// Builds or reuses a figure for the Decor overlay. Null means another overlay, no decor support,
// no configured booster or no usable object. Init does its work once per figure, while OnFetch
// runs on each fetch.
OverlayObject* PuzzleGameOutcomes::LoadOverlay(LetterCell&, ELetterOverLay overlay) {
  if (overlay != Decor || !Data().DecorHintIsSupport()) return nullptr;
  const std::string pool = DecorPoolName();
  if (pool.empty()) return nullptr;
  engine::GameObject* object = FetchFigure(pool);
  OverlayObject* figure = object ? object->GetComponent<OverlayObject>() : nullptr;
  if (!figure) return nullptr;
  figure->Init();
  figure->OnFetch();
  return figure;
}

engine::GameObject* PuzzleGameOutcomes::FetchFigure(const std::string& pool) {
  auto& spare = figures_[pool];
  // Takes the most recently returned figure first. Entries whose object has been destroyed read as
  // null and are dropped until a live one turns up or the list is empty.
  while (!spare.empty()) {
    engine::GameObject* object = spare.back().Get();
    spare.pop_back();
    if (object) {
      object->SetActive(true);
      return object;
    }
  }
  auto& templ = figureTemplates_[pool];
  // Built once per pool and kept inactive, which is why each copy has to be activated below.
  if (!templ) templ = MakeDecorFigureTemplate(pool, &gameObject());
  engine::GameObject* copy = engine::Instantiate(*templ.Get(), &gameObject());
  if (copy) copy->SetActive(true);
  return copy;
}

void PuzzleGameOutcomes::RecycleFigure(const std::string& pool, engine::GameObject* figure) {
  if (!figure) return;
  if (auto* f = figure->GetComponent<OverlayObject>()) f->OnRecycle();
  figure->SetActive(false);
  // Moved back under this object so that a spare figure no longer hangs from its former parent.
  figure->SetParent(&gameObject(), false);
  figures_[pool].emplace_back(figure);
}
