/*
 * Plays skeleton clips with an optional callback for each play, and keeps an object on a bone.
 * Play and Fade both go through Start, which checks the clip, records it as current, puts it on
 * its track and files the callback under a number. _playCallbacks maps that number to the
 * callback, while PlaySeq lists it under the track entry it belongs to. When an entry ends,
 * ProcCallback uses both to run and drop callbacks. Most calls initialise the skeleton on demand.
 */
#include "ui/widgets/skeleton_play.h"

#include <algorithm>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"

void SkeletonPlay::Init() {
  if (_init) return;
  _animState = GetComponent<engine::SkeletonAnimation>();
  engine::SkeletonAnimation* skeleton = _animState.Get();
  // _init stays false here, so a later call tries again once the skeleton component exists.
  if (!skeleton) return;
  skeleton->Initialize();
  // Must be set before Replay: Play comes back to Init through HasClip and AnimationState, and
  // would recurse without end.
  _init = true;
  Replay();
  // Both names are read here once, so the switch to idle works only if they are set before the
  // first initialisation.
  if (!AutoPlayClip.empty() && !IdlePlayClip.empty())
    completeListener_ = skeleton->AddCompleteListener([this](engine::TrackEntry& e) { PlayIdle(e); });
  endListener_ = skeleton->AddEndListener([this](engine::TrackEntry& e) { ProcCallback(e); });
}

engine::SkeletonAnimation* SkeletonPlay::AnimationState() {
  Init();
  return _animState.Get();
}

bool SkeletonPlay::HasClip(const std::string& clipName) {
  engine::SkeletonAnimation* skeleton = AnimationState();
  return skeleton && skeleton->Data() && skeleton->Data()->FindAnimation(clipName);
}

void SkeletonPlay::Record(const std::string& clipName, bool loop, int trackIndex) {
  currentClipName = clipName;
  currentClipLoop = loop;
  currentTrackIndex = trackIndex;
  if (engine::SkeletonAnimation* skeleton = _animState.Get()) {
    // The flags are applied again at each play, since they may have been set while there was no
    // skeleton to receive them.
    skeleton->SetFlipX(flipX);
    skeleton->SetFlipY(flipY);
  }
}

void SkeletonPlay::Attach(const std::shared_ptr<engine::TrackEntry>& entry, std::function<void()> callback) {
  if (!entry || !callback) return;
  int id = GetSeq();
  _playCallbacks[id] = std::move(callback);
  // The key is the entry's address and does not keep the entry alive, so it must be removed when
  // the entry ends; a later entry could reuse the address.
  PlaySeq[entry.get()].push_back(id);
}

std::shared_ptr<engine::TrackEntry> SkeletonPlay::Start(const std::string& clipName, bool loop, int trackIndex,
                                                        std::function<void()> callback,
                                                        const std::function<std::shared_ptr<engine::TrackEntry>()>& set) {
  // HasClip also initialises the skeleton, which is why the set functions of Play and Fade can
  // dereference _animState unchecked.
  if (!HasClip(clipName)) {
    engine::Log::Error("can not found animation:" + clipName + " (" + gameObject().Path() + ")");
    return nullptr;
  }
  try {
    Record(clipName, loop, trackIndex);
    std::shared_ptr<engine::TrackEntry> entry = set();
    // Attached only after set returns, so if set ends the replaced entry at once, the new callback
    // is not yet among those waiting.
    Attach(entry, std::move(callback));
    return entry;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[SkeletonPlay] ") + e.what());
    throw;
  }
}

std::shared_ptr<engine::TrackEntry> SkeletonPlay::Play(const std::string& clipName, bool loop, int trackIndex,
                                                       std::function<void()> callback) {
  return Start(clipName, loop, trackIndex, std::move(callback),
               [&] { return _animState->SetAnimation(trackIndex, clipName, loop); });
}

std::shared_ptr<engine::TrackEntry> SkeletonPlay::Fade(const std::string& clipName, const std::string& defaultClipName,
                                                       bool loop, bool forceSet, int trackIndex,
                                                       std::function<void()> callback) {
  return Start(clipName, loop, trackIndex, std::move(callback), [&] {
    engine::SkeletonAnimation& skeleton = *_animState;
    std::shared_ptr<engine::TrackEntry> current = skeleton.GetCurrent(trackIndex);
    // Replaces the current clip when the track is empty, when forced, when the default clip is
    // playing, or when the clip has run through at least once. Otherwise the new clip is queued:
    // one still in its first pass, with completions at 0, is allowed to finish.
    bool replace = !current || forceSet || current->animationName == defaultClipName || current->completions > 0;
    return replace ? skeleton.SetAnimation(trackIndex, clipName, loop)
                   : skeleton.AddAnimation(trackIndex, clipName, loop, 0);
  });
}

void SkeletonPlay::Replay() {
  if (!currentClipName.empty()) Play(currentClipName, currentClipLoop, currentTrackIndex);
}

void SkeletonPlay::PlayIdle(engine::TrackEntry& entry) {
  // When the auto-play clip completes, on whichever track, the idle clip starts looping on track
  // 0.
  if (entry.animationName == AutoPlayClip && !IdlePlayClip.empty()) Play(IdlePlayClip, true, 0);
}

// Runs waiting callbacks in the map's order up to the one that belongs to the ended entry. With 1,
// 2 and 3 waiting and 2 owned by this entry, 1 and 2 run and 3 stays for a later end.
void SkeletonPlay::ProcCallback(engine::TrackEntry& entry) {
  _cache.clear();
  size_t pending = _playCallbacks.size();
  std::vector<int> ids;
  // The numbers are copied because a callback may play another clip or recycle this object,
  // changing the map during the loop.
  for (const auto& [id, call] : _playCallbacks) ids.push_back(id);
  auto own = PlaySeq.find(&entry);
  auto finish = [&] {
    for (int id : _cache) _playCallbacks.erase(id);
    _cache.clear();
  };
  try {
    for (int id : ids) {
      auto it = _playCallbacks.find(id);
      if (it == _playCallbacks.end()) continue;
      // Noted before the call, so that finish also erases a callback that throws.
      _cache.push_back(id);
      // A copy keeps the function alive even if its map entry is erased while it runs.
      std::function<void()> call = it->second;
      if (call) call();
      own = PlaySeq.find(&entry);  // a callback may have played and added entries
      if (own != PlaySeq.end()) {
        auto mine = std::find(own->second.begin(), own->second.end(), id);
        if (mine != own->second.end()) {
          own->second.erase(mine);
          break;
        }
      }
      // A changed size means a callback added or removed plays, so the copied numbers are out of
      // date and the rest wait for a later end event.
      if (_playCallbacks.size() != pending) break;
    }
  } catch (...) {
    finish();
    PlaySeq.erase(&entry);
    throw;
  }
  finish();
  PlaySeq.erase(&entry);  // the entry has left its track
}

void SkeletonPlay::SetFlipX(bool flip) {
  flipX = flip;
  if (engine::SkeletonAnimation* skeleton = _animState.Get()) skeleton->SetFlipX(flip);
}

bool SkeletonPlay::IsPause() {
  engine::SkeletonAnimation* skeleton = AnimationState();
  // Paused means a time scale of exactly 0; with no skeleton the answer is false.
  return skeleton && skeleton->TimeScale() == 0;
}

bool SkeletonPlay::HasNext(int) const {
  engine::SkeletonAnimation* skeleton = _animState.Get();
  std::shared_ptr<engine::TrackEntry> current = skeleton ? skeleton->GetCurrent(0) : nullptr;
  return current && current->next;
}

engine::Animation* SkeletonPlay::ClipAnimation() {
  // The component is cached once found; until then each call looks again.
  if (!clipAnimation_) clipAnimation_ = GetComponent<engine::Animation>();
  return clipAnimation_.Get();
}

void SkeletonPlay::PlayClipAnimation() {
  if (engine::Animation* a = ClipAnimation()) a->Play();
}

void SkeletonPlay::PlayClipAnimation(const std::string& clipName) {
  if (engine::Animation* a = ClipAnimation()) a->Play(clipName);
}

void SkeletonPlay::OnRecycle() {
  // Cleared before the tracks, so that end events raised by ClearTracks find no callbacks to run.
  _playCallbacks.clear();
  if (!_init) return;
  PlaySeq.clear();
  if (engine::SkeletonAnimation* skeleton = _animState.Get()) skeleton->ClearTracks();
}

void SkeletonPlay::OnDestroyed() {
  if (!_init) return;
  if (engine::SkeletonAnimation* skeleton = _animState.Get()) {
    // The listeners capture this, so they must be gone before the object is, as the skeleton may
    // go on raising events.
    skeleton->RemoveListener(completeListener_);
    skeleton->RemoveListener(endListener_);
  }
}

// Binds to a bone by name, or unbinds and resets the stored values when the target is null.
// Earlier results are cleared first, so a target without data leaves no bone from the previous
// binding.
void SkeletonBoneBinding::Binding(engine::SkeletonAnimation* target, const std::string& boneName) {
  _boneList.clear();
  _bone = nullptr;
  if (!target) {
    _target.Reset();
    _targetBoneName.clear();
    _positionScale = 1;
    return;
  }
  _target = target;
  _targetBoneName = boneName;
  target->Initialize();
  if (!target->Data()) return;
  _bone = target->FindBone(boneName);
  for (engine::Bone* b = _bone; b; b = b->Parent()) _boneList.push_back(b);
  // The walk goes from the bone up to the root; reversing puts the root first and the bound bone
  // last.
  std::reverse(_boneList.begin(), _boneList.end());
  engine::Canvas* canvas = engine::Canvas::Of(target->gameObject());
  _positionScale = canvas ? canvas->ReferencePixelsPerUnit() : 1;
}

void SkeletonBoneBinding::OnLateUpdate() {
  engine::SkeletonAnimation* target = _target.Get();
  // The target is tested first because _bone is a plain pointer into its skeleton and means
  // nothing once the target is gone.
  if (!target || !_bone) return;
  // The skeleton's bone positions are in its rect's units, which its transform already turns into
  // world units; the canvas scale is recorded for skeletons whose data is in reference pixels.
  engine::Vector3 world = target->BoneWorldPosition(*_bone);
  engine::Vector3 own = transform().Position();
  // The object keeps its own depth and takes only x and y from the bone.
  transform().SetPosition({world.x, world.y, own.z});
}
