// SkeletonPlay: plays a skeleton's clips by name on tracks, mirrors it on every play, chains an idle
// clip after an automatic one, and runs a callback when the track entry of a play ends. Around it: an
// object that follows a bone, and the flip flags of a timeline clip.
#pragma once

namespace engine {
class Fields;
}  // namespace engine

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/component.h"

class SkeletonPlay : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  // Scene
  bool flipX = false;
  bool flipY = false;
  int currentTrackIndex = 0;
  std::string currentClipName;
  bool currentClipLoop = false;
  std::string AutoPlayClip;
  std::string IdlePlayClip;

  // Playing
  // Null (with the error "can not found animation:" + name) when the skeleton has no such clip.
  std::shared_ptr<engine::TrackEntry> Play(const std::string& clipName, bool loop, int trackIndex = 0,
                                           std::function<void()> callback = nullptr);
  // Replaces the current entry when the track is empty, when forced, when it plays defaultClipName or
  // has completed a pass; otherwise queues after it.
  std::shared_ptr<engine::TrackEntry> Fade(const std::string& clipName, const std::string& defaultClipName, bool loop,
                                           bool forceSet, int trackIndex = 0, std::function<void()> callback = nullptr);
  void Replay();

  // State
  void Init();
  engine::SkeletonAnimation* AnimationState();
  void SetFlipX(bool flip);
  bool IsPause();
  bool IsPlay() const { return false; }
  bool HasNext(int index) const;
  int GetSeq() { return ++_seqSeed; }
  int PendingCallbackCount() const { return static_cast<int>(_playCallbacks.size()); }

  // Clip animation of the same object
  engine::Animation* ClipAnimation();
  void PlayClipAnimation();
  void PlayClipAnimation(const std::string& clipName);

  // Pool hooks
  void OnFetch() {}
  void OnRecycle();

  void OnCreated() override { Init(); }
  void OnDestroyed() override;

 private:
  // The checks, record and callback shared by Play and Fade; `set` puts the clip on its track.
  std::shared_ptr<engine::TrackEntry> Start(const std::string& clipName, bool loop, int trackIndex,
                                            std::function<void()> callback,
                                            const std::function<std::shared_ptr<engine::TrackEntry>()>& set);
  void Record(const std::string& clipName, bool loop, int trackIndex);
  void Attach(const std::shared_ptr<engine::TrackEntry>& entry, std::function<void()> callback);
  void PlayIdle(engine::TrackEntry& entry);
  void ProcCallback(engine::TrackEntry& entry);
  bool HasClip(const std::string& clipName);

  engine::Ref<engine::SkeletonAnimation> _animState;
  bool _init = false;
  int _seqSeed = 0;
  std::map<int, std::function<void()>> _playCallbacks;  // ids only grow, so the map keeps registration order
  std::vector<int> _cache;
  std::map<const engine::TrackEntry*, std::vector<int>> PlaySeq;
  engine::Ref<engine::Animation> clipAnimation_;
  int completeListener_ = 0;
  int endListener_ = 0;
};

// Puts its object's world x and y on a bone of a skeleton after the skeleton has been animated.
class SkeletonBoneBinding : public engine::Component {
 public:
  void Binding(engine::SkeletonAnimation* target, const std::string& boneName);
  bool IsBound() const { return _bone != nullptr && static_cast<bool>(_target); }
  float PositionScale() const { return _positionScale; }

  void OnLateUpdate() override;

 private:
  engine::Ref<engine::SkeletonAnimation> _target;
  std::string _targetBoneName;
  engine::Bone* _bone = nullptr;
  std::vector<engine::Bone*> _boneList;  // root first
  float _positionScale = 1;
};

// Flip flags of a skeleton clip on a timeline; nothing reads them.
struct SkeletonFlipSettings {
  bool flipX = false;
  bool flipY = false;
};
struct SkeletonFlipClip {
  SkeletonFlipSettings template_;
};
