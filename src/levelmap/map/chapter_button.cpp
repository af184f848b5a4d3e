/*
 * Shows one chapter as a button whose state is derived from its bundle, the player's level and the
 * chest before it. Init binds the chapter and triggers a refresh, which computes the state,
 * switches the looks and, during a download, starts a poll that refreshes again when the bundle
 * moves on. Clicks act on the stored state and do not recompute it. TryToUnlock splits the
 * refresh, so that the old look stays until the unlock animation has played.
 */
#include "levelmap/map/chapter_button.h"

#include "engine/core/fields.h"
#include "levelmap/map/map_looks.h"
#include "foundation/core/game_event_component.h"
#include "engine/core/game_object.h"
#include "foundation/core/component_util_ext.h"
#include "foundation/toolbox/game_utils.h"
#include "gamedata/record/user_data.h"
#include "gamedata/service_events.h"
#include "levelmap/level_map_context.h"
#include "levelmap/level_map_logic.h"

using map_looks::Show;

void ChapterButtonView::VisitFields(engine::Fields& fields) {
  DialogViewBase::VisitFields(fields);
  fields.Value("Normal", Normal);
  fields.Value("Locked", Locked);
  fields.Value("Comming", Comming);
  fields.Value("Downloading", Downloading);
  fields.Value("WaitForDownload", WaitForDownload);
}

void ChapterButton::SetView(ViewBase* v) {
  // A view of another type is ignored and the earlier one stays.
  if (auto* own = dynamic_cast<ChapterButtonView*>(v)) view = own;
}

void ChapterButton::Init(ChapterInfo* chapter, bool next) {
  chapterInfo = chapter;
  isNext = next;
  if (engine::Button* button = gameObject().GetComponentInChildren<engine::Button>(true)) {
    // Init can run again for another chapter; without this, one click would fire once per Init.
    button->RemoveAllClickListeners();
    // The listener holds a reference that it checks on each click, so a click after the button is
    // gone does nothing.
    engine::Ref<ChapterButton> self(this);
    button->AddClickListener([self] {
      if (ChapterButton* me = self.Get()) me->OnClick();
    });
  }
  RefreshButtonState(true);
}

// The download is judged first, so a chapter that is both locked and not downloaded shows its
// download state. Missing chapter, record or logic falls back to Normal.
ChapterButton::InternalState ChapterButton::Compute() const {
  if (!chapterInfo) return InternalState::Normal;
  if (chapterInfo->IsOta) {
    const RemoteAssetState status = LevelMapContext::Instance()->RemoteAssets().GetRemoteAssetStatus(chapterInfo->ResPath);
    // With a network the state is Downloading whatever stage the bundle is at; without one it is
    // Waiting.
    if (status != RemoteAssetState::Downloaded)
      return GameUtils::IsNetValid() ? InternalState::Downloading : InternalState::Waiting;
  }
  if (!chapterInfo->IsLocked) return InternalState::Normal;
  UserData* record = LevelMapContext::Instance()->record;
  LevelMapLogic* logic = LevelMapLogic::Instance();
  if (!record || !logic) return InternalState::Normal;
  const int L = record->Level(), start = chapterInfo->StartLevel();
  if (L < start) return InternalState::Locked;
  // On the first level of the chapter the chest before it decides. At 41 with chest 200040 untaken
  // and level 41 not completed, the chapter stays locked, in line with GetAvailableChapterByLvId.
  if (L == start) {
    const LevelInfo* level = logic->GetLvInfoByLvId(L);
    const LevelInfo* chest = logic->GetRewardLevelInfo(L - 1);
    if (level && chest && level->LevelState() != LevelInfo::State::COMPLETED &&
        !record->IsSectionRewardTaken(chest->LevelId))
      return InternalState::Locked;
  }
  return InternalState::Normal;
}

// With refreshInternal false only the state changes, and the looks and the poll stay as they were.
// A button without a chapter is hidden.
void ChapterButton::RefreshButtonState(bool refreshInternal) {
  buttonState = InternalState::Normal;
  if (!chapterInfo) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  if (chapterInfo->IsOta) assetStatus = LevelMapContext::Instance()->RemoteAssets().GetRemoteAssetStatus(chapterInfo->ResPath);
  buttonState = Compute();
  if (refreshInternal) RefreshInternalState();
}

void ChapterButton::RefreshInternalState() {
  if (ChapterButtonView* v = view.Get()) {
    Show(v->Normal, buttonState == InternalState::Normal);
    Show(v->Downloading, buttonState == InternalState::Downloading);
    Show(v->WaitForDownload, buttonState == InternalState::Waiting);
    Show(v->Locked, buttonState == InternalState::Locked);
    Show(v->Comming, buttonState == InternalState::Comming);
  }
  // The old poll is stopped before a new one can start, so a button has at most one.
  if (KivSDK::LoopedCallback* poll = progressCallback.Get()) poll->Stop();
  progressCallback = {};
  if (buttonState != InternalState::Downloading && buttonState != InternalState::Waiting) return;
  engine::Ref<ChapterButton> self(this);
  progressCallback = KivSDK::VTimerManager::Instance()->ScheduleTimedCallback(kPollSeconds, [self]() -> bool {
    ChapterButton* me = self.Get();
    // Ends the poll when the button is destroyed, hidden or without a chapter. The next full
    // refresh starts one again if it is needed.
    if (!me || !me->gameObject().ActiveInHierarchy() || !me->chapterInfo) return false;
    IRemoteAssets& assets = LevelMapContext::Instance()->RemoteAssets();
    const RemoteAssetState status = assets.GetRemoteAssetStatus(me->chapterInfo->ResPath);
    // Leaves the current look when the bundle has arrived, or when a waiting one has begun to
    // download.
    if (status == RemoteAssetState::Downloaded ||
        (me->buttonState == InternalState::Waiting && status == RemoteAssetState::Downloading)) {
      me->RefreshButtonState(true);  // replaces this poll
      return false;
    }
    if (me->buttonState == InternalState::Downloading)
      if (ChapterButtonView* v = me->view.Get(); v && v->Downloading.Get())
        if (auto* bar = v->Downloading.Get()->GetComponentInChildren<ImageProgress>(true))
          bar->OnProgress(assets.GetDownloadProgress(me->chapterInfo->ResPath));
    return true;
  });
}

void ChapterButton::OnClick() {
  if (!chapterInfo) return;
  switch (buttonState) {
    case InternalState::Normal: {
      UserData* record = LevelMapContext::Instance()->record;
      LevelMapLogic* logic = LevelMapLogic::Instance();
      const int L = record ? record->Level() : 1;
      const ChapterInfo* available = logic ? logic->GetAvailableChapterByLvId(L) : nullptr;
      // The next chapter opens one level past its start, where GetAvailableChapterByLvId does not
      // step back to the chapter before; the other direction opens at its end. For levels 41-60
      // that is 42 or 60.
      int level = isNext ? chapterInfo->StartLevel() + 1 : chapterInfo->EndLevel();
      // The player's own chapter opens at the player's level instead, such as 47.
      if (available && available->Id() == chapterInfo->Id()) level = L;
      GetEventComp()->Send(GameEvents::SwitchToLevelMap::Create(level, false, "Main_Map_Dialog"));
      break;
    }
    case InternalState::Locked:
      GetEventComp()->Send(GameEvents::PromptShowText::Create("TID_CODE_CHAPTER_LOCKED"));
      break;
    case InternalState::Downloading:
      GetEventComp()->Send(GameEvents::PromptShowText::Create("TID_CODE_CHAPTER_DOWNLOADING1"));
      break;
    case InternalState::Waiting:
      GetEventComp()->Send(GameEvents::PromptShowText::Create("TID_CODE_CHAPTER_DOWNLOADING2"));
      break;
    case InternalState::Comming:
      break;
  }
}

void ChapterButton::TryToUnlock(std::function<void()> onFinish) {
  // Kept because the refresh overwrites the state, and only a change to Normal is animated.
  const InternalState before = buttonState;
  RefreshButtonState(false);
  if (buttonState == before || buttonState != InternalState::Normal) {
    // Nothing to animate, so the caller continues at once.
    if (onFinish) onFinish();
    return;
  }
  engine::Animation* anim = gameObject().GetComponentInChildren<engine::Animation>(true);
  engine::Ref<ChapterButton> self(this);
  ComponentUtilExt::PlayObjectAnimation(this, anim ? &anim->gameObject() : nullptr, "next_chapter_button_unlock",
                                        [self, onFinish] {
                                          // The looks switch only after the animation. The
                                          // caller's callback runs even if the button has gone by
                                          // then.
                                          if (ChapterButton* me = self.Get()) me->RefreshInternalState();
                                          if (onFinish) onFinish();
                                        });
}
