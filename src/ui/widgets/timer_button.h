// TimerButton: a countdown button (video, feed, chest and reward buttons). While time is left it shows
// the countdown and refreshes it every frame; once none is left it shows its label and may play an
// activating clip. The click actions of the first Init stay for the component's life.
#pragma once

namespace engine {
class Fields;
}  // namespace engine

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/toolbox/date_time.h"

class TimerButton : public engine::Component {
 public:
  void VisitFields(engine::Fields& fields) override;
  static constexpr const char* FormatHHMMSS = "hh\\:mm\\:ss";
  static constexpr const char* FormatMMSS = "mm\\:ss";
  static constexpr int Waiting = 1;
  static constexpr int Available = 2;

  // Use
  void Init(std::function<float()> cdTimer, std::function<void()> disableOnClick,
            std::function<void()> enableOnClick, std::function<void(bool)> stateOnChange);
  void Refresh(TimeSpan sp);
  // -1 before the first Init, 0 after Init and after disabling, else Waiting or Available.
  int Status() const { return _status; }
  TimeSpan timer{};

  // Scene
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Text> txtTimer;
  engine::Ref<engine::GameObject> rootTimer;
  engine::Ref<engine::GameObject> rootNormal;
  std::vector<std::shared_ptr<engine::Sprite>> icons;  // [0] waiting, [1] available; used only as a pair
  std::string TID;
  engine::Ref<engine::Animation> anim;
  std::optional<engine::AnimationClip> activatingAnimClip;
  std::string disappearAnimationClipName;  // read by the video buttons' owner
  std::string TimeFormat = FormatHHMMSS;

  void OnDisabled() override;

 private:
  static engine::Routine UpdateRoutine(engine::Ref<TimerButton> self);
  static engine::Routine ActivatingRoutine(engine::Ref<TimerButton> self, std::string clip);
  static engine::Routine RepeatRoutine(engine::Ref<TimerButton> self, std::string clip);
  void WriteCountdown();
  void StopUpdateRoutine();
  void OnClicked();

  int _status = -1;
  std::function<void(bool)> _stateOnChange;
  bool _init = false;
  std::function<float()> countdownTimer;
  std::function<void()> disableOnClick_;
  std::function<void()> enableOnClick_;
  engine::RoutineHandle _updateFlag;
  bool inUpdateRoutine_ = false;
};
