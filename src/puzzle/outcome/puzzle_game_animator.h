// PuzzleGameAnimator: the mascot beside the board, used by both level screens. It idles, looks
// around after a random idle wait, cheers, is sad at every few wrong words, celebrates the clear with
// a loop that stays, reacts to taps with its click clips (in random order without repeat) and plays
// the decoration booster's figure clips (the booster's id prefixes the clip names). Clip ends come
// from the skeleton's complete events, so the timing follows the clips' exact lengths.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/routine/routine.h"
#include "engine/ui/pointer_events.h"
#include "foundation/toolbox/weight_pool.h"
#include "engine/core/component.h"

class SkeletonPlay;
namespace engine {
struct TrackEntry;
}

class PuzzleGameAnimator : public engine::Component, public engine::IPointerClickHandler {
 public:
  enum class EAnimType {
    None = 0,
    Idle = 1,
    Normal = 2,
    Success = 3,
    Failure = 4,
    Passed = 5,
    OnClick = 6,
    Decor_Appear = 7,
    Decor_Disappear = 8,
    Decor_Idle = 9,
    Decor_Trigger = 10,
  };
  struct AnimItem {
    EAnimType type = EAnimType::None;
    std::string clipName;
    std::string soundName;
    bool loop = false;
    bool operator==(const AnimItem&) const = default;
    std::string ToString() const { return clipName; }
  };
  struct PlayingTrackEntity {
    EAnimType type = EAnimType::None;
    std::shared_ptr<engine::TrackEntry> entry;
  };

  // Playing
  // Failure shows only every BadEmojiTime-th time; any other kind already playing is not restarted.
  void Fade(EAnimType type, bool forceSet, const std::string& animPrefix = "");
  // Mirrors the mascot for the left hand.
  void SetRightHand(bool value);
  void StartAutoAnimTimer();
  void StopAutoAnimTimer();
  float GetNextAutoAnimWaitTime();

  // State
  EAnimType PlayingType() const { return _playing.type; }
  const AnimItem& PlayingAnim() const { return _playingAnim; }
  int FailureCount() const { return _failureCount; }
  float AutoAnimTimer() const { return _autoAnimTimer; }
  bool IsAutoAnimTimerRunning() const { return static_cast<bool>(_autoAnimRoutine) && _autoAnimRoutine.IsRunning(); }

  bool interactable = true;
  AnimItem DefaultAnimItem{EAnimType::Idle, "idle", "", true};

  void OnPointerClick(engine::PointerEventData& data) override;
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  AnimItem GetClipName(EAnimType type);
  void OnComplete(engine::TrackEntry& entry);
  engine::Routine AutoAnimTimerRoutine();
  void AddClips(EAnimType type, std::initializer_list<const char*> clips, std::initializer_list<const char*> sounds,
                bool loop);

  engine::Ref<SkeletonPlay> _anim;
  std::map<EAnimType, DevCore::WeightPool<AnimItem>> _pool;
  AnimItem _playingAnim;
  float _animFrameRate = 30;
  float _rangeLow = 1.5f;
  float _rangeUp = 4.5f;
  float _autoAnimTimer = 0;
  PlayingTrackEntity _playing;
  engine::RoutineHandle _autoAnimRoutine;
  int _failureCount = 0;
  int _completeListener = 0;
};
