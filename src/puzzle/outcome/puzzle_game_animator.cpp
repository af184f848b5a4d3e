/*
 * Keeps one weighted pool of skeleton clips for each kind of animation and plays a draw from it
 * through the SkeletonPlay on the same object. OnCreated fills the pools, listens for complete
 * events and starts idling; after that, clip changes go through Fade. A finished one-shot leads
 * back to idle and to a random wait, after which a look around plays. _playingAnim is the last
 * clip asked for, while _playing holds its track entry and is reset at a completion.
 */
#include "puzzle/outcome/puzzle_game_animator.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "foundation/toolbox/random_generator.h"
#include "gamedata/tables/table_util.h"
#include "ui/audio/audio_manager.h"
#include "ui/widgets/skeleton_play.h"

namespace {

constexpr int kClipWeight = 100;
constexpr const char* kPassedClip = "complete";

int BadEmojiTime() {
  auto config = VTableUtil::GameConfig();
  return config ? config->BadEmojiTime : 0;
}

}  // namespace

void PuzzleGameAnimator::AddClips(EAnimType type, std::initializer_list<const char*> clips,
                                  std::initializer_list<const char*> sounds, bool loop) {
  // emplace leaves an existing pool in place, so a second call for the same type adds clips to it.
  // Clips pair with sounds by position, and those past the end of the sounds play silently.
  auto& pool = _pool.emplace(type, DevCore::WeightPool<AnimItem>::Gen(4)).first->second;
  auto sound = sounds.begin();
  for (const char* clip : clips) {
    std::string soundName = sound != sounds.end() ? *sound++ : "";
    pool.PushItem(AnimItem{type, clip, soundName, loop}, kClipWeight);
  }
}

void PuzzleGameAnimator::OnCreated() {
  AddClips(EAnimType::Idle, {"idle"}, {}, true);
  AddClips(EAnimType::Normal, {"look"}, {}, false);
  AddClips(EAnimType::Success, {"encourage", "good", "excited"}, {}, false);
  AddClips(EAnimType::Failure, {"disapoiting"}, {}, false);
  AddClips(EAnimType::Passed, {kPassedClip}, {}, true);
  AddClips(EAnimType::OnClick, {"click1", "click2", "click3"}, {"dog_click_1", "dog_click_2", "dog_click_3"}, false);
  // These names are suffixes that need Fade's animPrefix: "butterfly" + "_appear" plays
  // "butterfly_appear".
  AddClips(EAnimType::Decor_Appear, {"_appear"}, {}, false);
  AddClips(EAnimType::Decor_Disappear, {"_disappear"}, {}, false);
  AddClips(EAnimType::Decor_Idle, {"_idle"}, {}, true);
  AddClips(EAnimType::Decor_Trigger, {""}, {}, false);

  _anim = GetComponent<SkeletonPlay>();
  if (SkeletonPlay* anim = _anim.Get()) {
    anim->Init();
    if (engine::SkeletonAnimation* skeleton = anim->AnimationState())
      _completeListener = skeleton->AddCompleteListener([this](engine::TrackEntry& e) { OnComplete(e); });
  }
  Fade(EAnimType::Idle, false, "");
  StartAutoAnimTimer();
}

void PuzzleGameAnimator::OnDestroyed() {
  SkeletonPlay* anim = _anim.Get();
  engine::SkeletonAnimation* skeleton = anim ? anim->AnimationState() : nullptr;
  if (skeleton && _completeListener) skeleton->RemoveListener(_completeListener);
}

PuzzleGameAnimator::AnimItem PuzzleGameAnimator::GetClipName(EAnimType type) {
  AnimItem item = DefaultAnimItem;
  auto it = _pool.find(type);
  if (it == _pool.end()) return item;
  auto& pool = it->second;
  if (pool.PoolCount() == 0) pool.Prepare();
  AnimItem drawn;
  if (pool.Random(type == EAnimType::OnClick, drawn)) item = drawn;
  return item;
}

// Failures are counted first: with a BadEmojiTime of 3 the first two calls return, and the third
// plays and resets the count; without a config the limit is 0 and each one plays. Other kinds
// return when they match the last one asked for, even with forceSet.
void PuzzleGameAnimator::Fade(EAnimType type, bool forceSet, const std::string& animPrefix) {
  if (type == EAnimType::Failure) {
    ++_failureCount;
    if (_failureCount < BadEmojiTime()) return;
    _failureCount = 0;
  } else if (type == _playingAnim.type) {
    return;
  }
  AnimItem item = GetClipName(type);
  _playingAnim = item;
  _autoAnimTimer = 0;
  StopAutoAnimTimer();
  if (!item.soundName.empty())
    if (VAudioManager* audio = VAudioManager::Instance()) audio->PlaySound(item.soundName);
  std::string clip = animPrefix.empty() ? item.clipName : animPrefix + item.clipName;
  SkeletonPlay* anim = _anim.Get();
  std::shared_ptr<engine::TrackEntry> entry =
      anim ? anim->Fade(clip, DefaultAnimItem.clipName, item.loop, forceSet, 0) : nullptr;
  _playing = entry ? PlayingTrackEntity{type, entry} : PlayingTrackEntity{};
}

// The clear's loop returns before _playing is reset, so it keeps its state. Idle, looping clips
// and entries with a queued successor need no way back to idle. For the rest, Fade comes before
// the timer because Fade stops it.
void PuzzleGameAnimator::OnComplete(engine::TrackEntry& entry) {
  if (entry.animationName == kPassedClip) return;
  _playing = {};
  if (entry.animationName == DefaultAnimItem.clipName || entry.next || entry.loop) return;
  Fade(EAnimType::Idle, false, "");
  StartAutoAnimTimer();
}

void PuzzleGameAnimator::StartAutoAnimTimer() {
  if (IsAutoAnimTimerRunning() || !gameObject().ActiveInHierarchy()) return;
  // A draw of 0.5 gives 1.5 + 0.5 * (4.5 - 1.5) = 3 seconds.
  _autoAnimTimer = _rangeLow + static_cast<float>(GlobalRandom().Get().NextDouble()) * (_rangeUp - _rangeLow);
  _autoAnimRoutine = StartRoutine(AutoAnimTimerRoutine());
}

engine::Routine PuzzleGameAnimator::AutoAnimTimerRoutine() {
  while (true) {
    co_await engine::NextFrame{};
    _autoAnimTimer -= engine::Time::DeltaTime();
    if (_autoAnimTimer <= 0) break;
  }
  // Cleared before Fade, whose StopAutoAnimTimer would otherwise try to stop the routine that is
  // running it.
  _autoAnimRoutine = {};
  Fade(EAnimType::Normal, false, "");
}

void PuzzleGameAnimator::StopAutoAnimTimer() {
  if (_autoAnimRoutine) StopRoutine(_autoAnimRoutine);
  _autoAnimRoutine = {};
}

float PuzzleGameAnimator::GetNextAutoAnimWaitTime() {
  return _rangeLow + static_cast<float>(GlobalRandom().Get().NextDouble()) * (_rangeUp - _rangeLow);
}

void PuzzleGameAnimator::SetRightHand(bool value) {
  if (SkeletonPlay* anim = _anim.Get()) anim->SetFlipX(!value);
}

void PuzzleGameAnimator::OnPointerClick(engine::PointerEventData&) {
  if (interactable && _playing.type != EAnimType::OnClick) Fade(EAnimType::OnClick, true, "");
}
