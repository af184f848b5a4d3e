#include "levelmap/map/map_unlock_object.h"

#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "foundation/core/game_event_component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/toolbox/format.h"
#include "levelmap/level_map_events.h"
#include "ui/audio/audio_manager.h"

void MapDecoRewardView::VisitFields(engine::Fields& fields) { fields.Value("Icon", Icon); }

void MapUnlockObjectView::VisitFields(engine::Fields& fields) {
  fields.Value("UnlockAnimationName", UnlockAnimationName);
  fields.Value("IdleAnimationName", IdleAnimationName);
  fields.Value("LockAnimationName", LockAnimationName);
  fields.Value("ClickAnimationName", ClickAnimationName);
  fields.Value("unlockSoundName", unlockSoundName);
  fields.Value("rewardObject", rewardObject);
  fields.Value("talkAnchor", talkAnchor);
}

void MapUnlockObject::SetView(ViewBase* v) {
  if (auto* own = dynamic_cast<MapUnlockObjectView*>(v)) view = own;
}

void MapUnlockObject::Refresh(DecorationInfo* info) {
  Info = info;
  if (!anim.Get()) anim = gameObject().GetComponent<engine::Animation>();
  if (!info) return;
  SetUnlock(info->IsUnlock());
  if (unlock) RefreshReward(info->HaveReward(), nullptr);
}

void MapUnlockObject::SetUnlock(bool v) {
  unlock = v;
  MapUnlockObjectView* look = view.Get();
  if (!look || look->LockAnimationName.empty()) {
    gameObject().SetActive(v);
    return;
  }
  if (engine::Animation* a = anim.Get()) {
    a->SetEnabled(true);
    a->Play(v ? look->IdleAnimationName : look->LockAnimationName);
  }
}

void MapUnlockObject::RefreshReward(bool haveReward, std::function<void()> callback) {
  MapUnlockObjectView* look = view.Get();
  MapDecoRewardView* tag = look ? look->rewardObject.Get() : nullptr;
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
  if (!tag || tag->gameObject().ActiveSelf()) return done();
  tag->gameObject().SetActive(true);
  if (booster)
    if (engine::SpriteRenderer* icon = tag->Icon.Get()) icon->SetSprite(engine::Sprites::Get().Load(booster->UiResource));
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
  if (size_t b = sound.find_first_not_of(" \t"); b != std::string::npos) {
    sound = sound.substr(b, sound.find_last_not_of(" \t") - b + 1);
    if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound(sound);
  }
  co_await ComponentUtilExt::PlayObjectAnimationCo(this, &gameObject(), unlockClip);
  MapUnlockObject* me = self.Get();
  if (!me) co_return;
  if (MapUnlockObjectView* look = me->view.Get())
    if (engine::Animation* a = me->anim.Get()) a->Play(look->IdleAnimationName);
  if (callback) callback();
  if (me->Info) {
    me->RefreshReward(me->Info->HaveReward(), nullptr);
    me->GetEventComp()->Send(LevelMapEvents::DecorationStateRefresh::Create(me->Info));
  }
}

void MapUnlockObject::PlayThenIdle(const std::string& clip, std::function<void()> then) {
  engine::Ref<MapUnlockObject> self(this);
  ComponentUtilExt::PlayObjectAnimation(this, &gameObject(), clip, [self, then] {
    MapUnlockObject* me = self.Get();
    if (me && me->view.Get())
      if (engine::Animation* a = me->anim.Get()) a->Play(me->view.Get()->IdleAnimationName);
    if (then) then();
  });
}

void MapUnlockObject::Click(std::function<void()> callback, std::string reason) {
  if (!anim.Get() || !unlock) {
    if (!anim.Get()) engine::Log::Error("[MapUnlockObject]Click animation component == null");
    if (callback) callback();
    return;
  }
  engine::Log::Info("[MapUnlockObject]Click!");
  PlayThenIdle(view.Get() ? view.Get()->ClickAnimationName : std::string(), nullptr);
  if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound("decor_click");
  if (!Info || !Info->HaveReward()) {
    if (Info && Info->CanTalk())
      GetEventComp()->Send(LevelMapEvents::ShowDecorationTalk::Create(
          this, false, Info->IsCurrentChapter() ? TalkState::talk_reward_cd : TalkState::talk_complete_chapter));
    if (callback) callback();
    return;
  }
  Info->TakeReward(reason);
  IsTakingReward = true;
  engine::Ref<MapUnlockObject> self(this);
  RefreshReward(false, [self, callback] {
    if (MapUnlockObject* me = self.Get()) me->IsTakingReward = false;
    if (callback) callback();
  });
  GetEventComp()->Send(LevelMapEvents::DecorationStateRefresh::Create(Info));
}
