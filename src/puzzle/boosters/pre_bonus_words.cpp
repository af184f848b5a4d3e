// The crossword screen's level-start boosters, part one: the bonus words the player's items buy. Each
// word's first cell is struck open by a lightning from the bonus-words button, then a bird flies along
// the word dropping a coin on each of its other cells. The items are spent in one go before any effect
// plays. The routine runs once per level, started after the level-enter trigger; the decoration
// figures (decor_hint.cpp) follow it.
#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/assets/scene_file.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_event_component.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/game_utils_geometry.h"
#include "gamedata/record/fly_events.h"
#include "gamedata/record/item_type_names.h"
#include "gamedata/record/record_save_events.h"
#include "gamedata/record/user_data_events.h"
#include "gamedata/tables/table_manager.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/model/game_events.h"
#include "puzzle/outcome/float_area_view.h"
#include "puzzle/outcome/outcome_flights.h"
#include "puzzle/screen/puzzle_game_dialog.h"
#include "ui/audio/audio_manager.h"
#include "ui/fly/fly_utils.h"
#include "ui/stack/ui_events.h"
#include "ui/widgets/placement_widgets.h"
#include "ui/widgets/skeleton_play.h"

namespace {

constexpr const char* kPreBonusId = "pre_bonus_words";
constexpr float kLightningFlyTime = 0.58f;
// Used twice: between the starts of two lightnings, and as the pause between the last strike and
// the birds.
constexpr float kWordInterval = 0.25f;
constexpr float kBlastLife = 1.0f;
constexpr float kBirdOvershoot = 2.5f;  // world units the bird flies on past the word's last cell
constexpr float kCoinFlyTime = 0.75f;
constexpr float kCoinSyncTime = 0.2f;
constexpr float kRadToDeg = 57.29578f;

void Send(const std::shared_ptr<VGameEvent>& e) {
  if (VEventManager* bus = VEventManager::Instance()) bus->Send(e);
}

// Both overloads accept null, so PlayClip can be handed an optional button or object unchecked.
engine::Animation* AnimationOn(engine::GameObject* o) { return o ? o->GetComponent<engine::Animation>() : nullptr; }
engine::Animation* AnimationOn(engine::Component* c) { return c ? AnimationOn(&c->gameObject()) : nullptr; }

// Plays a clip on the object's clip player, stopping the others; its length, 0 without it.
template <class On>
float PlayClip(On* on, const std::string& clip) {
  engine::Animation* a = AnimationOn(on);
  // Past this line the player has accepted the clip, which is why its length is read without
  // another null check.
  if (!a || !a->Play(clip)) return 0;
  return a->GetClip(clip)->length;
}

// Signed angle in degrees from `from` to `to`, counter-clockwise positive; 0 when either is zero.
float SignedAngle(engine::Vector2 from, engine::Vector2 to) {
  if (from.SqrLength() == 0 || to.SqrLength() == 0) return 0;
  // The cross product gives the sign and the dot product the rest: from {1,1} to {3,0} they are -3
  // and 3, which makes -45 degrees.
  return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * kRadToDeg;
}

engine::GameObject* CopyOf(const engine::Ref<engine::GameObject>& templ, engine::GameObject* parent) {
  engine::GameObject* copy = templ ? engine::Instantiate(*templ.Get(), parent) : nullptr;
  // The template may be kept inactive in the scene, and its copy would start out the same way.
  if (copy) copy->SetActive(true);
  return copy;
}

}  // namespace

// --- start ------------------------------------------------------------------------------------------

void PuzzleGameDialog::ListenLevelStartBoosterEvents() {
  engine::Ref<PuzzleGameDialog> self(this);
  GetEventComp()->Listen<GameEvents::DebugTools>([self](GameEvents::DebugTools& e) {
    PuzzleGameDialog* d = self.Get();
    if (!d || !d->gameData) return;
    // The debug event names the item to try out; for the decoration it passes a forced count of 1
    // where the normal start passes 0.
    if (e.Reason == ItemTypeName(ItemType::DECOR))
      d->StartRoutine(d->HandleDecorHint(d->GetDecorHintTargets(1)).Named("HandleDecorHint"));
    else if (e.Reason == ItemTypeName(ItemType::PRE_BONUS))
      d->StartRoutine(d->PreBonusIncreaseInGame().Named("PreBonusIncreaseInGame"));
  });
  GetEventComp()->Listen<UserDataEvents::ItemChanged>([self](UserDataEvents::ItemChanged& e) {
    PuzzleGameDialog* d = self.Get();
    // Only a rise in the item count passes, so the spending in ProcessPreBonusWords2 does not
    // trigger this.
    if (d && e.type == ItemType::PRE_BONUS && e.after > e.before)
      d->StartRoutine(d->PreBonusIncreaseInGame().Named("PreBonusIncreaseInGame"));
  });
}

// Fills the effect templates and starts the booster routine. The flag is set before anything else
// happens, so a second call, even while the routine is still running, returns at once.
void PuzzleGameDialog::StartLevelStartBoosters() {
  if (levelStartBoostersStarted || !gameData) return;
  levelStartBoostersStarted = true;
  GameParticleEmitter* hold = gameObject().GetComponent<GameParticleEmitter>();
  if (!hold) hold = gameObject().AddComponent<GameParticleEmitter>();
  if (PuzzleGameView* v = view.Get()) {
    // A template already set on the emitter is kept; the view's one only fills a gap.
    if (!hold->preBonusLighting) hold->preBonusLighting = v->preBonusLighting;
    if (!hold->preBonusWaterBlast) hold->preBonusWaterBlast = v->preBonusWaterBlast;
    if (!hold->preBonusFlySkeletonAnim) hold->preBonusFlySkeletonAnim = v->preBonusFlySkeletonAnim;
  }
  particleHold = hold;
  StartRoutine(ProcessPrebounsAndDecorHint().Named("ProcessPrebounsAndDecorHint"));
}

// Runs the steps strictly in turn: the left-word display, the bonus words, the decoration figures,
// then the extra words already found. The decoration targets are picked only after the bonus words
// are done, so the choice is made on the board as those words left it.
engine::Routine PuzzleGameDialog::ProcessPrebounsAndDecorHint() {
  if (!gameData) co_return;
  int left = 0;
  CrossAnswer* last = nullptr;
  std::vector<CrossAnswer*> leftList;
  gameData->RefreshAnswers(left, last, &leftList);
  if (outcomes) outcomes->ProcLeftWordCount(left, last, leftList);
  // A restored level skips the bonus words, whose opened letters were put in the snapshot when
  // they were paid for; the decoration step below runs either way.
  if (!retrieve) co_await HandlePreBonus(PreBonusTargets(), false);
  co_await HandleDecorHint(GetDecorHintTargets(0));
  for (const std::string& word : gameData->FoundExtraWords) gameData->RememberExtraWord(word);
}

// --- which words --------------------------------------------------------------------------------------

std::vector<CrossAnswer*> PuzzleGameDialog::PreBonusTargets() {
  // A replay hides the button and buys nothing. Otherwise the button is shown with its clips
  // stopped, and the level data picks as many words as CalculatePreBonusCount allows.
  BoosterBtn* button = view ? view->preBonusBtn.Get() : nullptr;
  if (gameData->IsReplay()) {
    if (button) button->gameObject().SetActive(false);
    return {};
  }
  if (button) {
    button->gameObject().SetActive(true);
    if (engine::Animation* a = AnimationOn(button)) a->Stop();
  }
  return gameData->PreBonusTargetWords(CalculatePreBonusCount());
}

// Takes the smallest of three limits: items owned, half of the words not yet found, and the
// level's cap less what was already used. With 9 words, 2 found, a row value of 3, 1 used and 5
// owned, open is 7 / 2 = 3 and cap is min(4, 3) - 1 = 2, so 2 words are bought.
int PuzzleGameDialog::CalculatePreBonusCount() {
  const int n = static_cast<int>(gameData->Answers().size());
  const int64_t owned = gameData->Services().player ? gameData->Services().player->GetItemCount(ItemType::PRE_BONUS) : 0;
  const VTableBooster::EntryPtr row = VTableUtil::GetBoosterByType(VTableManager::Instance(), ItemType::PRE_BONUS);
  // Without the row the cap starts from 0, so the result is 0 and no item is spent.
  if (!row) engine::Log::Error(std::string("[") + kAssetName + "]no booster row " + kPreBonusId);
  const int used = gameData->GetInGameItemUsage(ItemType::PRE_BONUS);
  const int cap = std::min(n / 2, row ? row->Param : 0) - used;
  const int open = (n - static_cast<int>(gameData->FoundWords().size())) / 2;
  Send(GameEvents::DebugSetValue::Create("preBonus",
                                         "x:" + std::to_string(open) + ",y:" + std::to_string(cap) + ",itemUse:" +
                                             std::to_string(used) + ",supplyCount:" +
                                             std::to_string(gameData->PreBonusSupplyCount),
                                         true));
  const int64_t count = std::min<int64_t>({owned, open, cap});
  // The cap goes below zero when more was used than it allows, so negative values are cut to 0.
  return count > 0 ? static_cast<int>(count) : 0;
}

// --- the words ------------------------------------------------------------------------------------------

engine::Routine PuzzleGameDialog::HandlePreBonus(std::vector<CrossAnswer*> preBonusTargets, bool isSupply) {
  // Nothing to show, or a supply round already counted: the button goes away and the caller
  // carries on without delay.
  if (gameData->PreBonusSupplyCount > 0 || preBonusTargets.empty()) {
    if (PuzzleGameView* v = view.Get(); v && v->preBonusBtn) v->preBonusBtn->gameObject().SetActive(false);
    co_return;
  }
  // Lets the view's extra animations play out first, so the lightnings do not start over them.
  if (PuzzleGameView* v = view.Get())
    for (auto& anim : v->ExtraAnims())
      while (anim && anim->IsPlaying()) co_await engine::NextFrame{};
  // The event goes out before the check below, so a tutorial step that answers to it can hold the
  // words back until it is done.
  auto unlock = GameEvents::FunctionUnlock::Create();
  unlock->Id = kPreBonusId;
  Send(unlock);
  while (Ports::Tutorial().HasAnyOneWaitingFor(IntroTrigger::FunctionUnlock, std::string(kPreBonusId)))
    co_await engine::NextFrame{};
  co_await ProcessPreBonusWords2(std::move(preBonusTargets));
  // Counted only after the birds have finished; from then on the check at the top turns later
  // rounds away.
  if (isSupply) {
    ++gameData->PreBonusSupplyCount;
    MarkDirty();
  }
}

// Pays for all words, then plays two phases: staggered lightnings, and birds that take off
// together. Both phases count down the same shared counter, and each one-word routine must lower
// it exactly once or this routine never gets past its wait.
engine::Routine PuzzleGameDialog::ProcessPreBonusWords2(std::vector<CrossAnswer*> targetHints) {
  const int n = static_cast<int>(targetHints.size());
  // While the sync is paused the spend does not show by itself; each lightning writes its own
  // number on the button instead.
  Send(GameEvents::UserResSyncPause::Create(ItemType::PRE_BONUS));
  auto counter = std::make_shared<Counter>();
  counter->Remain = n;
  IPlayerProgress* player = gameData->Services().player;
  // Read before the spend, because the button counts down from it: with 5 items and 3 words it
  // shows 4, 3 and 2, which is also what is left.
  const int64_t total = player ? player->GetItemCount(ItemType::PRE_BONUS) : 0;
  if (player) player->CostItem(ItemType::PRE_BONUS, n, kPreBonusId);
  gameData->OnUserUseInGameItem(ItemType::PRE_BONUS, n);
  // The words are paid for now: their first letters enter the play state unsynced (the lightnings
  // draw them), and the record with the spend and the snapshot with the words go to the writer in this
  // frame, so a run that ends before the first strike neither loses the words nor gets them free.
  for (CrossAnswer* ans : targetHints)
    if (const HintTarget first{ans, 0}; first.View()->IsHide())
      first.View()->UpdateState(LetterState::HINT, first.Content(), false, RevealReason::PREBOUNS);
  Send(UserDataEvents::SaveRecordNow::Create());
  MarkDirty();
  saver.ForceSave(*gameData);
  // One record per word, in word order, whatever order the lightnings finish in.
  auto cache = std::make_shared<std::vector<PrebonusSkeleton>>(static_cast<size_t>(n));
  // Word numbers start at 1, so the count shown is already lowered by the first word. The third
  // lightning starts 0.5 seconds after the first.
  for (int i = 0; i < n; ++i) {
    StartRoutine(ProcessPreBonusOneWord3(cache, targetHints[static_cast<size_t>(i)], counter, total, i + 1)
                     .Named("ProcessPreBonusOneWord3"));
    co_await engine::WaitSeconds{kWordInterval};
  }
  while (counter->Remain > 0) co_await engine::NextFrame{};
  // By now the strikes are over and the last number written matches the real count, so the display
  // can follow the record again.
  Send(GameEvents::UserResSyncResume::Create(ItemType::PRE_BONUS, 0));
  co_await engine::WaitSeconds{kWordInterval};
  // The first phase brought the counter to 0; it has to be refilled before the first bird routine
  // starts.
  counter->Remain = n;
  PlayOutcomeSound("p_hint_drop");
  for (int i = 0; i < n; ++i)
    StartRoutine(ProcessPreBonusFlyBird((*cache)[static_cast<size_t>(i)], targetHints[static_cast<size_t>(i)], counter)
                     .Named("ProcessPreBonusFlyBird"));
  while (counter->Remain > 0) co_await engine::NextFrame{};
}

// Flies a lightning to the word's first cell, opens the cell on impact, and leaves a waiting bird
// with its flight path in the cache. Missing templates only drop the picture: the waits, the
// reveal and the path are worked out all the same.
engine::Routine PuzzleGameDialog::ProcessPreBonusOneWord3(PrebonusCache cache, CrossAnswer* ans,
                                                          std::shared_ptr<Counter> counter, int64_t total, int time) {
  PlayOutcomeSound("p_hint_in");
  BoosterBtn* button = view ? view->preBonusBtn.Get() : nullptr;
  if (button) {
    PlayClip(button, "game_dialog_pre_level_hit");
    button->SetCount(total - time);
  }
  LetterCell* first = ans->Letters().front();
  const engine::Vector3 start = button ? button->transform().Position() : engine::Vector3{};
  const engine::Vector3 end = outcomeScreen->CellPosition(*first);
  engine::Ref<engine::GameObject> lightning(CopyOf(particleHold ? particleHold->preBonusLighting : nullptr, &gameObject()));
  if (lightning) {
    lightning->transform().SetPosition(start);
    const auto [x, y] = first->Coordinate;
    // Compares the cell's coordinate with the diagonal. A cell on it, such as (2,2) or (0,0),
    // gives 0 and a straight flight; (3,0) gives -45 and (0,3) gives 45, which bend the path
    // around opposite corners.
    const float angle = SignedAngle({1, 1}, {static_cast<float>(x), static_cast<float>(y)});
    if (angle == 0) {
      engine::Tweens::Move(lightning->transform(), end, kLightningFlyTime);
    } else {
      // The control point takes one axis from the start and the other from the end, so the path
      // bows out on one side or the other.
      const engine::Vector3 control = angle < 0 ? engine::Vector3{start.x, end.y, end.z} : engine::Vector3{end.x, start.y, end.z};
      const GameUtils::FlyPathPoints path = GameUtils::GetFlyPath2(start, end, control);
      Send(GameEvents::FlyObjects::Create([lightning] { return lightning.Get(); }, nullptr, start, end, nullptr, nullptr,
                                          1, kLightningFlyTime, 0.1f, FlyCurveType::Custom,
                                          std::vector<engine::Vector3>(path.begin(), path.end()), 1, 5));
    }
  }
  // Matches the flight time in both branches above, so the reveal falls together with the arrival.
  co_await engine::WaitSeconds{kLightningFlyTime};
  StartRoutine(HidePreBonusButton(false).Named("HidePreBonusButton"));
  // ApplyHint hands back an action that may be empty, hence the test before it is run. The letter
  // itself already entered the play state when the words were paid for.
  if (outcomes)
    if (PuzzleGameOutcomes::Action reveal = outcomes->ApplyHint(RevealReason::PREBOUNS, HintTarget{ans, 0}, nullptr, true))
      reveal();
  // Taken before the lightning is destroyed below; without one the blast goes to the cell itself.
  const engine::Vector3 strike = lightning ? lightning->transform().Position() : end;
  if (engine::GameObject* blast = CopyOf(particleHold ? particleHold->preBonusWaterBlast : nullptr, &gameObject())) {
    blast->transform().SetPosition(strike);
    // Scaled like the displayed letters, so the effect fits the cells at this board size.
    blast->transform().SetLocalScale({displayLetterScale, displayLetterScale, displayLetterScale});
    engine::Ref<engine::GameObject> ref(blast);
    // The blast may be gone before its time is up, for example with the screen, so the Ref is
    // tested before destroying.
    ComponentUtilExt::Delay(this, kBlastLife, [ref] {
      if (ref) engine::Destroy(ref.Get());
    });
  }
  if (lightning) engine::Destroy(lightning.Get());

  // The record is filled even when no bird could be made; `anim` then stays empty, and the flight
  // routine hands out the coins without one.
  PrebonusSkeleton bird;
  bird.start = end;
  if (engine::GameObject* copy = CopyOf(particleHold ? particleHold->preBonusFlySkeletonAnim : nullptr, &gameObject())) {
    SkeletonPlay* play = copy->GetComponent<SkeletonPlay>();
    if (!play) play = copy->AddComponent<SkeletonPlay>();
    play->Init();
    if (engine::SkeletonAnimation* skeleton = play->AnimationState()) {
      // The idle loop is queued on the same track, so it takes over when the appear animation ends
      // and lasts until the bird takes off.
      play->Play("appear", false, 0);
      skeleton->AddAnimation(0, "idle", true, 0);
      // The body picture rides on the skeleton's body bone.
      if (engine::GameObject* body = copy->Find("Body")) {
        auto* binding = body->GetComponent<SkeletonBoneBinding>();
        if (!binding) binding = body->AddComponent<SkeletonBoneBinding>();
        binding->Binding(skeleton, "body");
      }
    }
    copy->transform().SetPosition(end);
    copy->transform().SetLocalScale({displayLetterScale, displayLetterScale, displayLetterScale});
    bird.anim = play;
  }
  const engine::Vector3 lastPos = outcomeScreen->CellPosition(*ans->Letters().back());
  bird.realDis = engine::Vector3::Distance(bird.start, lastPos);
  // A word whose two end cells coincide has no direction; pointing up avoids dividing by zero.
  const engine::Vector3 dir = bird.realDis > 0 ? (lastPos - bird.start) * (1 / bird.realDis) : engine::Vector3{0, 1, 0};
  // A word 5 units long gives a flight of 7.5, so the bird leaves the last cell behind before it
  // is removed.
  bird.moveDis = bird.realDis + kBirdOvershoot;
  bird.end = bird.start + dir * bird.moveDis;
  // The bird's picture points up at rotation 0, so 90 is taken off: a word running right turns it
  // to -90, a word running straight up leaves it at 0.
  if (SkeletonPlay* play = bird.anim.Get()) play->transform().SetRotation(std::atan2(dir.y, dir.x) * kRadToDeg - 90);
  // Word numbers start at 1 and slots at 0. The record must be stored before the counter drops,
  // because the birds are launched from the cache as soon as it reaches 0.
  if (time >= 1 && static_cast<size_t>(time) <= cache->size()) (*cache)[static_cast<size_t>(time - 1)] = bird;
  --counter->Remain;
}

// Moves one bird along its path and times a bonus or coin for each cell after the first. The
// flight lasts as long as the disappear animation; without a bird it is 0, and the cells are
// served at once.
engine::Routine PuzzleGameDialog::ProcessPreBonusFlyBird(PrebonusSkeleton skelAnim, CrossAnswer* ans,
                                                         std::shared_ptr<Counter> counter) {
  float flight = 0;
  if (SkeletonPlay* play = skelAnim.anim.Get()) {
    std::shared_ptr<engine::TrackEntry> entry = play->Play("disappear", false, 0);
    flight = entry ? entry->duration : 0;
    engine::Tweens::Move(play->transform(), skelAnim.end, flight).SetEase(engine::Ease::Linear);
  }
  const std::vector<LetterCell*>& cells = ans->Letters();
  const size_t m = cells.size();
  // The part of the flight spent over the word, without the overshoot: 5 / 7.5 is about 0.67.
  const float share = skelAnim.moveDis > 0 ? skelAnim.realDis / skelAnim.moveDis : 0;
  for (size_t k = 1; k < m; ++k) {
    // For 4 cells, a 1.2 second flight and a share of 0.67, the delays are 0, 0.27 and 0.53
    // seconds. A one-letter word never enters the loop, so m - 1 is not zero here.
    const float delay = static_cast<float>(k - 1) * flight * share / static_cast<float>(m - 1);
    auto* cell = dynamic_cast<LetterView*>(cells[k]);
    if (!cell) continue;
    // A cell with a decoration figure is not even offered the bonus. It pays its coins directly,
    // as does a cell that refuses the bonus.
    if (cell->HasOverlay(Decor) || !cell->TryToSetBonus(delay, BonusLetterType::PRE_BONUS))
      CollectPreBonusCoins(cell, delay);
  }
  MarkDirty();
  co_await engine::WaitSeconds{flight};
  --counter->Remain;
  if (SkeletonPlay* play = skelAnim.anim.Get()) engine::Destroy(&play->gameObject());
}

// --- coins and the button -------------------------------------------------------------------------------

void PuzzleGameDialog::CollectPreBonusCoins(LetterView* letter, float delay) {
  Send(GameEvents::UserResSyncPause::Create(ItemType::COIN));
  PlayOutcomeSound("coin_add");
  const VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  // With no config entry the amount is 0, and the flight still plays.
  outcomeScreen->AddCoins(config ? config->BonusLetterCoin : 0, "pre_booster");
  engine::Transform* counterLabel = outcomeScreen->CoinFlyTarget();
  FloatAreaView* area = view ? view->floatArea.Get() : nullptr;
  // The coin view is borrowed from the float area and goes back through RecycleOne after its
  // flight; it is not destroyed here.
  FloatAreaLetterView* coin = counterLabel && area ? area->FetchOne() : nullptr;
  if (!coin) {  // nothing to fly to: the coins are in, the counter follows again
    Send(GameEvents::UserResSyncResume::Create(ItemType::COIN, 0));
    return;
  }
  coin->Init("");
  coin->transform().SetPosition(outcomeScreen->CellPosition(*letter));
  coin->transform().SetLocalScale({displayLetterScale, displayLetterScale, displayLetterScale});
  engine::Ref<PuzzleGameDialog> self(this);
  engine::Ref<FloatAreaLetterView> ref(coin);
  engine::Ref<engine::Transform> target(counterLabel);
  // Runs after two delays, so dialog, coin and counter are all held by Ref. If the counter is
  // gone, the coin's own position serves as the goal.
  auto fly = [self, ref, target] {
    FloatAreaLetterView* c = ref.Get();
    if (!self || !c) return;
    if (c->coin) PlayClip(c->coin.Get(), "coinfly_01");
    const engine::Vector3 from = c->transform().Position();
    Send(GameEvents::FlyObjects::Create(
        [ref] { return ref ? &ref->gameObject() : nullptr; },
        [self, ref](engine::GameObject*) {
          if (self && self->view && self->view->floatArea) self->view->floatArea->RecycleOne(ref.Get());
          GameUtils::ShopBtnPlayAnim();
        },
        from, target ? target->Position() : from,
        [] {
          if (VAudioManager* audio = VAudioManager::Instance()) audio->PlayCoinGet();
          Send(GameEvents::UserResSyncResume::Create(ItemType::COIN, kCoinSyncTime));
        },
        nullptr, 1, kCoinFlyTime, 0.1f, FlyCurveType::Bezier, {}, 1, 5));
  };
  ComponentUtilExt::Delay(this, delay, [self, ref, fly] {
    FloatAreaLetterView* c = ref.Get();
    if (!self || !c) return;
    // The length of the appear clip is the wait before the flight; without the clip it is 0 and
    // the coin leaves right away.
    const float appear = c->coin ? PlayClip(c->coin.Get(), "coinfly_01_appear") : 0.f;
    ComponentUtilExt::Delay(self.Get(), appear, fly);
  });
}

// With `waitFinish` the caller is held until the clip has ended and one more frame has passed.
// Without it the routine ends at once and a delayed call switches the button off, so the
// lightning's reveal is not held up.
engine::Routine PuzzleGameDialog::HidePreBonusButton(bool waitFinish) {
  BoosterBtn* button = view ? view->preBonusBtn.Get() : nullptr;
  if (!button) co_return;
  const float length = PlayClip(button, "game_dialog_pre_level_disappear");
  engine::Ref<BoosterBtn> ref(button);
  if (!waitFinish) {
    ComponentUtilExt::Delay(this, length, [ref] {
      if (ref) ref->gameObject().SetActive(false);
    });
    co_return;
  }
  co_await engine::WaitSeconds{length};
  if (ref) ref->gameObject().SetActive(false);
  co_await engine::NextFrame{};
}

// Bonus words bought during a level are kept for the next level: nothing is granted or shown now.
engine::Routine PuzzleGameDialog::PreBonusIncreaseInGame() { co_return; }
