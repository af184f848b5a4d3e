/*
 * Draws one group's point on the chapter map from its record and animates changes of its state.
 * Refresh applies the state at once, while RefreshWithAnimation applies the same looks and lets
 * TryToPlay choose a clip by comparing the new state with oldState. Both paths update oldState, so
 * a plain Refresh uses up a change that could otherwise have been animated. Refresh also widens
 * the path line up to the point's anchor; the animated growth of the line is a separate call,
 * PlayAddPathAni. The record has to be set through Init or Refresh(group) first, or the looks stay
 * unchanged.
 */
#include "levelmap/map/level_group_item.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "levelmap/map/map_looks.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/ports/game_ports.h"
#include "levelmap/level_map_logic.h"
#include "levelmap/map/map_lines.h"
#include "ui/audio/audio_manager.h"

using map_looks::Show;

void LevelGroupItemView::VisitFields(engine::Fields& fields) {
  fields.Value("completedGo", completedGo);
  fields.Value("currentGo", currentGo);
  fields.Value("lockedGo", lockedGo);
  fields.Value("masterGo", masterGo);
  fields.Value("completedText", completedText);
  fields.Value("completedText1", completedText1);
  fields.Value("completedText2", completedText2);
  fields.Value("currentText", currentText);
  fields.Value("lockedText", lockedText);
  fields.Value("levelPoints", levelPoints);
  fields.Value("FishRoot", FishRoot);
  fields.Value("AquaticPlantRoot", AquaticPlantRoot);
  fields.Value("bubbleGo", bubbleGo);
}

void LevelGroupItem::SetView(ViewBase* v) {
  if (auto* own = dynamic_cast<LevelGroupItemView*>(v)) view = own;
}

void LevelGroupItem::Init(::GroupInfo* group, MapLines* lines) {
  groupInfo = group;
  lines_ = lines;
}

void LevelGroupItem::Refresh(::GroupInfo* group) {
  groupInfo = group;
  Refresh();
}

void LevelGroupItem::SetLevel(int level) {
  LevelGroupItemView* v = view.Get();
  if (!v) return;
  const std::string text = std::to_string(level);
  // The number is written to the labels of all states, so SetState can switch between them without
  // setting the text again.
  for (engine::Ref<MapNumberLabel>* label :
       {&v->completedText, &v->completedText1, &v->completedText2, &v->currentText, &v->lockedText})
    if (MapNumberLabel* t = label->Get()) t->SetText(text);
}

// CURRENT and UNLOCKED look the same. A master group uses masterGo in place of currentGo, and
// while locked it shows none of the four state objects. NONE leaves those objects as they were,
// but the bubble is still updated.
void LevelGroupItem::SetState(GroupState state) {
  LevelGroupItemView* v = view.Get();
  if (!v || !groupInfo) return;
  const bool master = groupInfo->IsMasterLevel();
  switch (state) {
    case GroupState::COMPLETED:
      Show(v->completedGo, true), Show(v->currentGo, false), Show(v->lockedGo, false), Show(v->masterGo, false);
      break;
    case GroupState::LOCKED:
      Show(v->completedGo, false), Show(v->currentGo, false), Show(v->lockedGo, !master), Show(v->masterGo, false);
      break;
    case GroupState::CURRENT:
    case GroupState::UNLOCKED:
      Show(v->completedGo, false), Show(v->currentGo, !master), Show(v->lockedGo, false), Show(v->masterGo, master);
      break;
    case GroupState::NONE:
      break;
  }
  Show(v->bubbleGo, groupInfo->IsRewardLevel() && state != GroupState::COMPLETED && groupInfo->IsUnlockLevel());
}

void LevelGroupItem::RefreshLevelPoints(GroupState state) {
  LevelGroupItemView* v = view.Get();
  if (!v || !groupInfo) return;
  // The level marks belong to normal groups that are no longer locked.
  const bool hideAll = groupInfo->Type() != GroupType::Normal || state == GroupState::LOCKED;
  for (size_t i = 0; i < v->levelPoints.size(); ++i) {
    engine::GameObject* mark = v->levelPoints[i].Get();
    if (!mark) continue;
    // The slot around the mark is switched, which hides the mark with it. In a visible slot the
    // mark itself tells whether the level is done.
    if (engine::GameObject* slot = mark->Parent()) slot->SetActive(!hideAll);
    if (hideAll) continue;
    // A mark beyond the end of the level list, or one whose level is null, counts as not done.
    const bool done = i < groupInfo->Levels.size() && groupInfo->Levels[i] &&
                      groupInfo->Levels[i]->LevelState() == LevelInfo::State::COMPLETED;
    mark->SetActive(done);
  }
}

// The point is created as a child of its anchor, so the line name and percentages are found on the
// parent object.
MapLineRes* LevelGroupItem::Anchor() const {
  engine::GameObject* parent = gameObject().Parent();
  return parent ? parent->GetComponent<MapLineRes>() : nullptr;
}

void LevelGroupItem::WidenPath() {
  MapLineRes* anchor = Anchor();
  MapLines* lines = lines_.Get();
  if (!anchor || !lines) return;
  if (engine::SplineRenderer* r = lines->RendererOf(anchor->lineName))
    r->SetClipRange(0, std::max(r->ClipEnd(), static_cast<float>(anchor->percent)));
}

void LevelGroupItem::Refresh() {
  if (!groupInfo) return;
  // Group ids start at 0 and the displayed numbers at 1.
  SetLevel(groupInfo->Id + 1);
  const GroupState state = groupInfo->State();
  SetState(state);
  RefreshLevelPoints(state);
  if (state == GroupState::COMPLETED || state == GroupState::CURRENT || state == GroupState::UNLOCKED) WidenPath();
  // Remembered so that a later RefreshWithAnimation plays a clip just for a real change.
  oldState = state;
  if (LevelGroupItemView* v = view.Get()) {
    LevelMapLogic* logic = LevelMapLogic::Instance();
    // The fish is looked up by the level that follows the group's last one. Without the map logic
    // the plant is shown.
    const bool fish = logic && logic->GetFishInfoByLevel(groupInfo->EndLevel() + 1);
    Show(v->FishRoot, fish);
    Show(v->AquaticPlantRoot, !fish);
  }
}

void LevelGroupItem::RefreshWithAnimation(std::function<void()> onFinish) {
  if (!groupInfo) {
    if (onFinish) onFinish();
    return;
  }
  SetLevel(groupInfo->Id + 1);
  const GroupState state = groupInfo->State();
  SetState(state);
  // The looks are set before the clip starts, so the clip plays on the objects of the new state.
  // TryToPlay also takes over the update of oldState.
  TryToPlay(state, std::move(onFinish));
  RefreshLevelPoints(state);
}

// Each path has to pass on or call onFinish, because LevelMap::FinishLevel waits for it. The local
// `finish` refers to onFinish and is used just on the paths that have not moved it away.
void LevelGroupItem::TryToPlay(GroupState state, std::function<void()> onFinish) {
  auto finish = [&onFinish] {
    if (onFinish) onFinish();
  };
  if (state == oldState) return finish();
  const GroupState previous = oldState;
  // Updated before any clip starts, so a second call during the animation sees no change and
  // finishes at once.
  oldState = state;
  switch (state) {
    case GroupState::UNLOCKED:
    case GroupState::CURRENT:
      if (groupInfo->IsRewardLevel()) {
        Ports::Tracking().LogLevelClear("box_lighten_up");
        const LevelInfo* chest = groupInfo->RewardLevel();
        const char* clip = chest && chest->IsRewardPro() ? "level_unlock_section_pro" : "level_unlock_section";
        LevelGroupItemView* v = view.Get();
        // Two clips start together here, and the callback belongs to the closing bubble. Without a
        // bubble to close, the section clip carries it.
        if (groupInfo->IsUnlockLevel() && v && v->bubbleGo.Get()) {
          PlayAnimation(clip);
          ComponentUtilExt::PlayObjectAnimation(this, v->bubbleGo.Get(), "level_qipao_close", std::move(onFinish));
        } else {
          PlayAnimation(clip, std::move(onFinish));
        }
      } else {
        PlayAnimation("level_unlock", std::move(onFinish));
      }
      if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound("level_unlock");
      break;
    case GroupState::COMPLETED:
      // A group that was never shown as unlocked goes straight to completed and gets a clip of its
      // own.
      PlayAnimation(previous == GroupState::LOCKED || previous == GroupState::NONE ? "level_completed02"
                                                                                   : "level_completed",
                    std::move(onFinish));
      if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound("level_unlock");
      break;
    case GroupState::LOCKED:
    case GroupState::NONE:
      finish();
      break;
  }
}

void LevelGroupItem::PlayAddPathAni(float during) {
  MapLineRes* anchor = Anchor();
  MapLines* lines = lines_.Get();
  if (!anchor || !lines) return;
  MapEditTool* line = lines->Find(anchor->lineName);
  engine::SplineRenderer* renderer = line ? line->GetRenderer() : nullptr;
  if (!renderer) return;
  // The tween outlives this call, so the renderer and follower are held by handles and looked up
  // again at each step.
  engine::Ref<engine::SplineRenderer> held(renderer);
  engine::Ref<engine::SplineFollower> follower = lines->follower;
  if (engine::SplineFollower* f = follower.Get()) {
    f->SetSpline(line->GetSpline());
    // The follower is put at the start of the new stretch before it is shown, so it does not
    // appear at its former place.
    f->SetPercent(static_cast<float>(anchor->lastPercent), false);
    f->gameObject().SetActive(true);
  }
  // The getter and setter share this value. With lastPercent 0.2 and percent 0.35, the visible
  // range grows from 0–0.2 to 0–0.35.
  auto value = std::make_shared<float>(static_cast<float>(anchor->lastPercent));
  engine::Tweens::To(
      renderer, [value] { return *value; },
      [value, held, follower](float v) {
        *value = v;
        if (engine::SplineRenderer* r = held.Get()) r->SetClipRange(0, v);
        if (engine::SplineFollower* f = follower.Get()) f->SetPercent(v, false);
      },
      static_cast<float>(anchor->percent), during);
  // The delay equals the tween's duration, so the follower is detached and hidden as the line
  // reaches the anchor.
  ComponentUtilExt::Delay(this, during, [follower] {
    if (engine::SplineFollower* f = follower.Get()) {
      f->SetSpline(nullptr);
      f->gameObject().SetActive(false);
    }
  });
}

engine::Routine LevelGroupItem::PlayUnlockAnimation() {
  engine::Animation* animation = gameObject().GetComponent<engine::Animation>();
  float length = 0;
  if (animation) {
    const engine::AnimationClip* clip = animation->GetClip(animation->DefaultClip());
    if (clip) length = clip->length;
    animation->Play();
  }
  // Without an animation or a default clip the length stays 0 and the routine ends without
  // waiting.
  if (length > 0) co_await engine::WaitSeconds{length};
}
