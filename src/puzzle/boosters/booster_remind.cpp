// The hint reminder (the hint button wiggles when no word has been found for a while) and the freeze
// of the tip animations while the point hint's mask is up.
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "foundation/core/game_event_component.h"
#include "foundation/toolbox/random_generator.h"
#include "gamedata/tables/table_util.h"
#include "puzzle/model/game_events.h"
#include "puzzle/screen/puzzle_game_dialog.h"

namespace {

// Without a config row the interval is 0, and a reminder is then due as soon as game time moves
// on.
double RemindInterval() {
  const VTableGameConfig::EntryPtr config = VTableUtil::GameConfig();
  return config ? config->RemindBoosterTime : 0;
}

engine::Animation* AnimationOf(engine::GameObject* object) {
  return object ? object->GetComponent<engine::Animation>() : nullptr;
}

}  // namespace

// Only boosters unlocked at this moment are collected; one unlocked later joins at the next call.
// The index -1 matches no entry, so the first draw is unrestricted.
void PuzzleGameDialog::InitBoosterRemind() {
  remindBoosters.clear();
  if (PuzzleGameView* v = view.Get())
    for (BoosterBtn* b : {v->randomHintBtn.Get(), v->pointHintBtn.Get(), v->multiHintBtn.Get()})
      if (b && b->GetUnlocked()) remindBoosters.emplace_back(b);
  lastRandomIndex = -1;
  nextBoosterRemindTime = engine::Time::GameTime() + RemindInterval();
  engine::Ref<PuzzleGameDialog> self(this);
  // Finding a word restarts the full waiting time from now.
  GetEventComp()->Listen<GameEvents::FindRightWordInGame>([self](GameEvents::FindRightWordInGame&) {
    if (PuzzleGameDialog* d = self.Get()) d->nextBoosterRemindTime = engine::Time::GameTime() + RemindInterval();
  });
  boosterRemindPaused = false;
}

void PuzzleGameDialog::BoosterRemindUpdate() {
  PuzzleGameView* v = view.Get();
  if (boosterRemindPaused || remindBoosters.empty() || !v) return;
  // The deadline keeps standing while the mask is up, so a reminder that fell due meanwhile plays
  // on the first update after the mask is gone.
  if (v->targetHintMask && v->targetHintMask->ActiveSelf()) return;
  const double now = engine::Time::GameTime();
  if (now <= nextBoosterRemindTime) return;
  // Counted from now and not from the old deadline, so a long pause leads to one reminder and not
  // to a burst.
  nextBoosterRemindTime = now + RemindInterval();
  const auto count = static_cast<int32_t>(remindBoosters.size());
  int32_t index = 0;
  // Draws again until the booster differs from the last one: with three boosters and last index 1,
  // the result is 0 or 2. A single booster must skip the loop, which could never end with only
  // index 0 to draw.
  if (count > 1) {
    RandomGenerator& random = GlobalRandom().Get();
    do index = random.Next(count);
    while (index == lastRandomIndex);
  }
  lastRandomIndex = index;
  if (BoosterBtn* b = remindBoosters[static_cast<size_t>(index)].Get()) PlayRemindEffect(*b);
}

void PuzzleGameDialog::PlayRemindEffect(BoosterBtn& booster) {
  const char* clip = nullptr;
  switch (booster.GetItemType()) {
    case ItemType::POINT_HINT: clip = "Game_Dialog_targethint_tips"; break;
    case ItemType::MULTI_HINT: clip = "Game_Dialog_mrhint_tips"; break;
    case ItemType::RANDOM_HINT: clip = "Game_Dialog_hint_tips"; break;
    default: return;
  }
  if (engine::Animation* anim = AnimationOf(&booster.gameObject())) anim->Play(clip);
}

void PuzzleGameDialog::TipsAnimInit() {
  _listStopAnims.clear();
  PuzzleGameView* v = view.Get();
  if (!v) return;
  engine::GameObject* freeHintParent = v->btnFreeHintVideo ? v->btnFreeHintVideo->gameObject().Parent() : nullptr;
  // Entries whose object or Animation is missing are stored too; TipsAnimStop passes over them.
  for (engine::GameObject* o : {v->tbVideo ? &v->tbVideo->gameObject() : nullptr, freeHintParent,
                                v->pointHintBtn ? &v->pointHintBtn->gameObject() : nullptr,
                                v->randomHintBtn ? &v->randomHintBtn->gameObject() : nullptr})
    _listStopAnims.push_back({.anim = AnimationOf(o)});
}

// Freezes by setting the speed to 0 instead of stopping, so the clip keeps its pose and resumes
// from there. Only the first playing clip of each Animation is held. Stops must alternate with
// TipsAnimContinue, as a second stop in a row could save the frozen 0 as the speed to restore.
void PuzzleGameDialog::TipsAnimStop() {
  for (TargetHintStopAnim& entry : _listStopAnims) {
    entry.isPlaying = false;
    engine::Animation* anim = entry.anim.Get();
    if (!anim || !anim->IsPlaying()) continue;
    for (const engine::AnimationClip& clip : anim->Clips()) {
      if (!anim->IsPlaying(clip.name)) continue;
      engine::Animation::State* state = anim->GetState(clip.name);
      entry.clipName = clip.name;
      entry.speed = state->speed;
      state->speed = 0;
      entry.isPlaying = true;
      break;
    }
  }
}

// Touches only the entries that the last stop froze and clears their flag, so a repeated call
// changes nothing.
void PuzzleGameDialog::TipsAnimContinue() {
  for (TargetHintStopAnim& entry : _listStopAnims) {
    if (!entry.isPlaying) continue;
    if (engine::Animation* anim = entry.anim.Get())
      if (engine::Animation::State* state = anim->GetState(entry.clipName)) state->speed = entry.speed;
    entry.isPlaying = false;
  }
}

void PuzzleGameDialog::TipsUpdate() {
  if (outcomes) outcomes->Praise().PraiseUpdate();
  BoosterRemindUpdate();
}
