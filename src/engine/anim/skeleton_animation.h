// SkeletonAnimation: plays a skeleton's named animations on tracks. Each track has a current entry and
// a queue; an entry raises Start when it begins, Complete each time it reaches the end of its
// animation (every loop), and End when it is replaced or cleared. Timing is exact on the manual clock:
// a mascot's return to idle waits on these events. Bones are found by name for things that follow
// them. Each update the playing entries pose the bones their keys name (later tracks over earlier
// ones); a bone no entry keys returns to its rest pose. It draws its parts on their bones (or, without
// parts, its skeleton's one image), mirrored when flipped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace engine {

struct Sprite;

struct TrackEntry {
  std::string animationName;
  float duration = 0;   // of one pass of the animation
  bool loop = false;
  int trackIndex = 0;
  float delay = 0;      // before it starts (queued entries: from the previous entry's start)
  float trackTime = 0;  // since it started
  float timeScale = 1;
  std::shared_ptr<TrackEntry> next;
  bool started = false;
  int completions = 0;  // Complete events raised
  std::function<void(TrackEntry&)> onStart, onComplete, onEnd;

  bool IsComplete() const { return trackTime >= duration; }
  // Passes completed so far (an animation with no duration completes at once).
  int CompletedLoops() const;
};

class Bone {
 public:
  const std::string& Name() const { return data_.name; }
  Bone* Parent() const { return parent_; }
  // Placement in the skeleton's space (flip applied), in its owner's local units.
  Vector2 SkeletonPosition() const;
  float SkeletonRotation() const;
  // Maps a point of the bone's own space into the skeleton's space (flip not applied).
  Vector2 ToSkeleton(Vector2 local) const;
  // Local placement, settable (a bone that follows a finger); animated bones are posed each update.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

 private:
  friend class SkeletonAnimation;
  bool animated_ = false;  // posed by an animation in the last update
  SkeletonBoneData data_;
  Bone* parent_ = nullptr;
  const bool* flipX_ = nullptr;
  const bool* flipY_ = nullptr;
};

class SkeletonAnimation : public Graphic {
 public:
  // Data
  // Loads the data (by the "skeletonData" path) and builds the bones; `overwrite` rebuilds them.
  void Initialize(bool overwrite = false);
  const SkeletonData* Data() const { return data_.get(); }
  void SetSkeletonDataPath(std::string path);

  // Tracks
  // Replaces the track's entry (its End fires) and drops its queue. Null when the animation is unknown.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animation, bool loop);
  // Queues after the track's last entry; `delay` <= 0 counts from the previous entry's end.
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view animation, bool loop, float delay);
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s; }
  // Events of every entry, after the entry's own.
  int AddStartListener(std::function<void(TrackEntry&)> f);
  int AddCompleteListener(std::function<void(TrackEntry&)> f);
  int AddEndListener(std::function<void(TrackEntry&)> f);
  void RemoveListener(int id);

  // Skeleton
  Bone* FindBone(std::string_view name);
  int BoneCount() const { return static_cast<int>(bones_.size()); }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }
  Vector3 BoneWorldPosition(const Bone& bone) const;
  // Poses the bones from the entries now playing; the update does it after advancing the tracks.
  void ApplyPose();

  void Populate(UiMesh& mesh) override;
  void VisitFields(Fields& fields) override;
  void OnCreated() override;
  void OnUpdate() override;

 private:
  enum class EventKind { Start, Complete, End };
  // Events are queued and delivered in order, so an event raised by a listener (a new animation's
  // End for the one it replaces) comes after the events already being delivered.
  void Raise(EventKind kind, const std::shared_ptr<TrackEntry>& entry);
  void Deliver(EventKind kind, TrackEntry& entry);
  std::shared_ptr<TrackEntry> MakeEntry(int track, std::string_view animation, bool loop);
  void Advance(int track, float dt);
  void PopulateParts(UiMesh& mesh) const;

  std::string dataPath_;
  std::string startingAnimation_;
  bool startingLoop_ = true;
  float timeScale_ = 1;
  bool flipX_ = false;
  bool flipY_ = false;
  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<Sprite> image_;
  std::vector<std::unique_ptr<Bone>> bones_;  // in the data's order
  std::vector<std::shared_ptr<Sprite>> partSprites_;  // one per part of the data, null when missing
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  struct Listener {
    int id;
    EventKind kind;
    std::function<void(TrackEntry&)> call;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
  std::vector<std::pair<EventKind, std::shared_ptr<TrackEntry>>> pending_;
  bool delivering_ = false;
};

}  // namespace engine
