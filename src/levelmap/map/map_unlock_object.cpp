/*
 * Drives one map decoration through its states. Refresh binds the record and sets the locked or
 * unlocked look, Unlock plays the opening as a coroutine, and Click plays the tap clips and passes
 * on to ClickAction, which either talks or pays the reward. A payout runs as a chain: the record
 * is paid, the tag disappears, a drop is spawned, and it flies or bursts; IsTakingReward stays set
 * until that last step ends. Steps that finish later hold Refs, because the decoration can be
 * destroyed meanwhile, and still call the caller's callback.
 */
#include "levelmap/map/map_unlock_object.h"

#include "engine/assets/scene_file.h"
#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "foundation/core/game_event_component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/ports/game_ports.h"
#include "foundation/toolbox/format.h"
#include "gamedata/record/fly_events.h"
#include "levelmap/level_map_events.h"
#include "levelmap/map/deco_reward_drop.h"
#include "levelmap/map/level_map_manager.h"
#include "ui/audio/audio_manager.h"

void MapDecoRewardView::VisitFields(engine::Fields& fields) { fields.Value("Icon", Icon); }

void MapUnlockObjectView::VisitFields(engine::Fields& fields) {
  fields.Value("UnlockAnimationName", UnlockAnimationName);
  fields.Value("IdleAnimationName", IdleAnimationName);
  fields.Value("LockAnimationName", LockAnimationName);
  fields.Value("ClickAnimationName", ClickAnimationName);
  fields.Value("skeletonPlayer", skeletonPlayer);
  fields.Value("unlockSoundName", unlockSoundName);
  fields.Value("rewardObject", rewardObject);
  fields.Value("talkAnchor", talkAnchor);
}

// A view of another type is ignored and the one already set stays.
void MapUnlockObject::SetView(ViewBase* v) {
  if (auto* own = dynamic_cast<MapUnlockObjectView*>(v)) view = own;
}

// A null record clears the binding but leaves the look as it is. The reward tag is refreshed only
// for an unlocked decoration; a locked one keeps its tag untouched.
void MapUnlockObject::Refresh(DecorationInfo* info) {
  Info = info;
  // The clip player is looked up until one is found, and the skeleton is initialised in the same
  // branch. Without a clip player this repeats on each refresh.
  if (!anim.Get()) {
    anim = gameObject().GetComponent<engine::Animation>();
    if (MapUnlockObjectView* look = view.Get())
      if (SkeletonPlay* skeleton = look->skeletonPlayer.Get()) skeleton->Init();
  }
  if (!info) return;
  SetUnlock(info->IsUnlock());
  if (unlock) RefreshReward(info->HaveReward(), nullptr);
}

void MapUnlockObject::SetUnlock(bool v) {
  // Only the step from locked to unlocked counts as opening. Refreshing a decoration that is
  // already unlocked goes straight to its idle clip.
  const bool opening = v && !unlock;
  unlock = v;
  MapUnlockObjectView* look = view.Get();
  // With no lock clip there is no locked look to show, so visibility stands for the state and
  // neither clips nor skeleton are touched here.
  if (!look || look->LockAnimationName.empty()) {
    gameObject().SetActive(v);
    return;
  }
  if (engine::Animation* a = anim.Get()) {
    a->SetEnabled(true);
    // The idle clip animates the open look only, so a decoration found unlocked (the map built after a
    // restart, or refreshed past its level) first takes the whole look its unlock clip ends on.
    if (opening) ShowClipEnd(*a, look->UnlockAnimationName);
    a->Play(v ? look->IdleAnimationName : look->LockAnimationName);
  }
  PlaySkeleton(v ? skeleton_idle : skeleton_lock, true);
}

// Jumps to the last frame without showing the clip: play it to get a live state, move its time to
// the end, sample so the pose is applied, then stop it. A missing clip, or one that does not
// start, leaves the pose alone.
void MapUnlockObject::ShowClipEnd(engine::Animation& a, const std::string& clip) {
  const engine::AnimationClip* c = a.GetClip(clip);
  if (!c || !a.Play(clip)) return;
  if (engine::Animation::State* state = a.GetState(clip)) state->time = c->length;
  a.Sample();
  a.Stop(clip);
}

void MapUnlockObject::PlaySkeleton(const char* clip, bool loop) {
  if (MapUnlockObjectView* look = view.Get())
    if (SkeletonPlay* skeleton = look->skeletonPlayer.Get()) skeleton->Play(clip, loop);
}

// Shows or hides the tag and reports back once. The callback runs within this call when there is
// nothing to animate, that is with no tag or with the tag already showing, and otherwise after the
// clip. Callers must be ready for both.
void MapUnlockObject::RefreshReward(bool haveReward, std::function<void()> callback) {
  MapUnlockObjectView* look = view.Get();
  MapDecoRewardView* tag = look ? look->rewardObject.Get() : nullptr;
  // Captures the callback by reference, which is fine only because it is used before this function
  // returns. The clip handlers below copy the callback instead.
  auto done = [&callback] {
    if (callback) callback();
  };
  if (!haveReward) {
    engine::Log::Info("[MapUnlockObject]RefreshReward not have reward");
    if (!tag) return done();
    engine::Ref<MapDecoRewardView> held(tag);
    ComponentUtilExt::PlayObjectAnimation(this, &tag->gameObject(), "reward_tag_disappear", [held, callback] {
      if (MapDecoRewardView* t = held.Get()) t->gameObject().SetActive(false);
      if (callback) callback();
    });
    return;
  }
  VTableBooster::EntryPtr booster = Info ? Info->RewardBooster() : nullptr;
  engine::Log::Info(Format("[MapUnlockObject]RefreshReward {0} have reward:{1}x{2}", gameObject().Name(),
                           booster ? booster->Id : std::string(), Info ? Info->RewardNum() : 0));
  // A tag that is already visible keeps its icon and its recorded position, and the appear clip is
  // not replayed.
  if (!tag || tag->gameObject().ActiveSelf()) return done();
  tag->gameObject().SetActive(true);
  if (booster)
    if (engine::SpriteRenderer* icon = tag->Icon.Get()) icon->SetSprite(engine::Sprites::Get().Load(booster->UiResource));
  // Recorded while the tag is showing, because a later payout starts its drop from here after the
  // tag has been switched off.
  rewardPos = tag->transform().Position();
  engine::Ref<MapDecoRewardView> held(tag);
  engine::Ref<MapUnlockObject> self(this);
  ComponentUtilExt::PlayObjectAnimation(this, &tag->gameObject(), "reward_tag_appear", [self, held, callback] {
    MapUnlockObject* me = self.Get();
    if (MapDecoRewardView* t = held.Get(); me && t)
      ComponentUtilExt::PlayObjectAnimation(me, &t->gameObject(), "reward_tag_idle", nullptr);
    if (callback) callback();
  });
}

engine::Routine MapUnlockObject::Unlock(std::function<void()> callback) {
  // Set before the clip starts, so a tap during the opening already counts as unlocked, and a
  // SetUnlock(true) in that time does not jump to the clip's end.
  unlock = true;
  engine::Ref<MapUnlockObject> self(this);
  if (!anim.Get()) {
    // Without a clip player nothing plays, but whoever waits is told.
    engine::Log::Error("[MapUnlockObject]Unlock animation component == null");
    gameObject().SetActive(true);
    if (callback) callback();
    co_return;
  }
  engine::Log::Info("[MapUnlockObject]Unlock start!");
  gameObject().SetActive(true);
  std::string unlockClip, sound;
  if (MapUnlockObjectView* look = view.Get()) unlockClip = look->UnlockAnimationName, sound = look->unlockSoundName;
  // Trims spaces and tabs around the sound name; a blank name plays nothing. For two spaces,
  // "gate" and one space, b is 2 and the last letter is at 5, so 4 characters are kept.
  if (size_t b = sound.find_first_not_of(" \t"); b != std::string::npos) {
    sound = sound.substr(b, sound.find_last_not_of(" \t") - b + 1);
    if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound(sound);
  }
  PlaySkeleton(skeleton_unlock, false);
  co_await ComponentUtilExt::PlayObjectAnimationCo(this, &gameObject(), unlockClip);
  // The object may have been destroyed during the wait, so from here on members are reached
  // through me, not this.
  MapUnlockObject* me = self.Get();
  if (!me) {
    if (callback) callback();
    co_return;
  }
  if (MapUnlockObjectView* look = me->view.Get())
    if (engine::Animation* a = me->anim.Get()) a->Play(look->IdleAnimationName);
  me->PlaySkeleton(skeleton_idle, true);
  if (callback) callback();
  // The tag appears only after the opening has finished, and the event then tells listeners about
  // the new state.
  if (me->Info) {
    me->RefreshReward(me->Info->HaveReward(), nullptr);
    me->GetEventComp()->Send(LevelMapEvents::DecorationStateRefresh::Create(me->Info));
  }
}

// Plays a clip once and returns to the idle clip. The follow-up is called even if the decoration
// is gone by then.
void MapUnlockObject::PlayThenIdle(const std::string& clip, std::function<void()> then) {
  engine::Ref<MapUnlockObject> self(this);
  ComponentUtilExt::PlayObjectAnimation(this, &gameObject(), clip, [self, then] {
    MapUnlockObject* me = self.Get();
    if (me && me->view.Get())
      if (engine::Animation* a = me->anim.Get()) a->Play(me->view.Get()->IdleAnimationName);
    if (then) then();
  });
}

// A skeleton without the clip "click" has no length to wait for: it goes back to idle at once.
void MapUnlockObject::PlayClickSkeleton() {
  MapUnlockObjectView* look = view.Get();
  SkeletonPlay* skeleton = look ? look->skeletonPlayer.Get() : nullptr;
  if (!skeleton) return;
  std::shared_ptr<engine::TrackEntry> click = skeleton->Play(skeleton_click, false);
  if (!click) {
    skeleton->Play(skeleton_idle, true);
    return;
  }
  // The delayed return to idle holds the skeleton by Ref, since it can be destroyed before the
  // click clip has run its length.
  engine::Ref<SkeletonPlay> held(skeleton);
  ComponentUtilExt::Delay(this, click->duration, [held] {
    if (SkeletonPlay* s = held.Get()) s->Play(skeleton_idle, true);
  });
}

void MapUnlockObject::Click(std::function<void()> callback, std::string reason) {
  // Whoever waits on a tap (the automatic reward run) is told even when nothing plays.
  if (!anim.Get()) {
    engine::Log::Error("[MapUnlockObject]Click animation component == null");
    if (callback) callback();
    return;
  }
  // A locked decoration ignores the tap apart from telling the caller.
  if (!unlock) {
    if (callback) callback();
    return;
  }
  engine::Log::Info("[MapUnlockObject]Click!");
  PlayThenIdle(view.Get() ? view.Get()->ClickAnimationName : std::string(), nullptr);
  PlayClickSkeleton();
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound(clickSoundName);
  // The effect starts together with the clip and does not wait for it; the callback follows the
  // payout or talk, not the tap animation.
  ClickAction(std::move(callback), std::move(reason));
}

void MapUnlockObject::TalkAfterTap(TalkState state) {
  if (Info && Info->CanTalk()) GetEventComp()->Send(LevelMapEvents::ShowDecorationTalk::Create(this, false, state));
}

// Ends in one of three ways: a payout already running turns the tap away, a missing record or
// reward leads to talk, and a waiting reward is paid. In the first two the callback runs before
// this returns; in the third it is handed down to FlyDrop or BurstDrop.
void MapUnlockObject::ClickAction(std::function<void()> callback, std::string reason) {
  if (IsTakingReward) {
    // The running payout calls its own caller back; this tap's caller is told at once.
    if (callback) callback();
    return;
  }
  if (!Info || !Info->HaveReward()) {
    TalkAfterTap(Info && Info->IsCurrentChapter() ? TalkState::talk_reward_cd : TalkState::talk_complete_chapter);
    engine::Log::Info("[MapUnlockObject]ClickAction show the talk - no reward!");
    Ports::Tutorial().TriggerIntro(IntroTrigger::TakeDecoReward);
    if (callback) callback();
    return;
  }
  // Both values are read before TakeReward changes the record, so the drop shows what was actually
  // waiting.
  const int count = Info->RewardNum();
  const bool first = Info->FirstTimeTakeReward();
  // The drop heads for the point of the level after the unlock level: a decoration unlocked at 12
  // aims at 13. Without a manager or such a point it ends at the decoration itself.
  engine::Vector3 target = transform().Position();
  if (LevelMapManager* manager = Manager())
    if (engine::Transform* point = manager->GetLevelTransform(Info->UnlockLevel() + 1)) target = point->Position();
  // Without a tag the reward leaves from the decoration itself.
  MapUnlockObjectView* look = view.Get();
  if (!look || !look->rewardObject.Get()) rewardPos = transform().Position();
  Info->TakeReward(reason);
  // Must be set before RefreshReward. Without a tag or a drop the whole chain finishes inside that
  // call and clears the flag, and setting it afterwards would leave the decoration refusing
  // further taps.
  IsTakingReward = true;
  engine::Ref<MapUnlockObject> self(this);
  RefreshReward(false, [self, count, first, target, callback] {
    MapUnlockObject* me = self.Get();
    if (!me) {
      if (callback) callback();
      return;
    }
    DecoRewardDrop* drop = me->MakeDrop(count);
    engine::Log::Info(Format("target pos:({0}, {1}, {2})", me->rewardPos.x, me->rewardPos.y, me->rewardPos.z));
    if (first) {
      Ports::Tutorial().TriggerIntro(IntroTrigger::TakeDecoReward);
      me->FlyDrop(drop, target, callback);
    } else {
      me->BurstDrop(drop, callback);
    }
  });
  GetEventComp()->Send(LevelMapEvents::DecorationStateRefresh::Create(Info));
  engine::Log::Info("[MapUnlockObject]ClickAction take the reward !");
  engine::Log::Info("[MapUnlockObject]ClickAction show the talk - reward!");
}

LevelMapManager* MapUnlockObject::Manager() const { return gameObject().GetComponentInParent<LevelMapManager>(); }

// A missing manager passes a null template and a missing booster an empty icon name. The callers
// accept a null drop and finish at once.
DecoRewardDrop* MapUnlockObject::MakeDrop(int count) {
  LevelMapManager* manager = Manager();
  VTableBooster::EntryPtr booster = Info ? Info->RewardBooster() : nullptr;
  return DecoRewardDrop::Spawn(manager ? manager->DecoRewardTemplate() : nullptr, &gameObject(), rewardPos,
                               booster ? booster->UiResource : std::string(), count);
}

// The arrival handler clears the flag before it calls back, so a callback that taps again is not
// turned away. The effect is optional and its absence does not hold up the callback.
void MapUnlockObject::FlyDrop(DecoRewardDrop* drop, engine::Vector3 target, std::function<void()> callback) {
  engine::Ref<MapUnlockObject> self(this);
  auto arrived = [self, target, callback] {
    if (MapUnlockObject* me = self.Get()) {
      me->IsTakingReward = false;
      LevelMapManager* manager = me->Manager();
      MapResources* resources = manager ? manager->ResouceFinder.Get() : nullptr;
      if (engine::GameObject* effect = resources ? resources->decoEffect.Get() : nullptr) {
        engine::GameObject* copy = engine::Instantiate(*effect, &manager->gameObject());
        copy->transform().SetPosition(target);
        copy->SetActive(true);
        engine::Ref<engine::GameObject> held(copy);
        // The effect copy belongs to the manager and so does its timer, so its removal after one
        // second does not depend on this decoration.
        ComponentUtilExt::Delay(manager, 1, [held] { engine::Destroy(held.Get()); });
      }
    }
    if (callback) callback();
  };
  if (!drop) return arrived();
  engine::Ref<engine::GameObject> flying(&drop->gameObject());
  // The drop is handed over as a getter and a destroyer. The getter goes through the Ref and gives
  // null if the object has already been destroyed.
  GetEventComp()->Send(GameEvents::FlyObjects::SimpleOne(
      [flying] { return flying.Get(); }, [](engine::GameObject* o) { engine::Destroy(o); }, rewardPos, target,
      arrived, 0.5f));
}

void MapUnlockObject::BurstDrop(DecoRewardDrop* drop, std::function<void()> callback) {
  engine::Ref<MapUnlockObject> self(this);
  engine::Ref<engine::GameObject> held(drop ? &drop->gameObject() : nullptr);
  // The order matters: the spent drop is removed, the flag is cleared, then the talk is sent and
  // the caller told. Only the last step is certain once the decoration is gone.
  auto after = [self, held, callback] {
    if (engine::GameObject* o = held.Get()) engine::Destroy(o);
    if (MapUnlockObject* me = self.Get()) {
      me->IsTakingReward = false;
      me->TalkAfterTap(TalkState::talk_get_reward);
    }
    if (callback) callback();
  };
  if (!drop) return after();
  drop->Burst(after);
}
