/*
 * Forwards each static call to the matching hook of the current engine's service, or answers with
 * a neutral default when no hook is set. Calls that take a callback still run it in that case, so
 * a caller waiting on it is not left hanging. Such a fallback runs inside the call itself, before
 * it returns, so callers must have their state ready beforehand.
 */
#include "spelling/screen/spelling_seams.h"

#include "engine/core/log.h"

std::string SpellingSeams::RunningStep() {
  SpellingSeams& s = Get();
  return s.runningStep ? s.runningStep() : std::string();
}

// With no hook the callback receives an empty step id at once, which reads as no step having run.
void SpellingSeams::DoAfterRuningIntro(std::function<void(const std::string&)> callback) {
  if (!callback) return;
  SpellingSeams& s = Get();
  if (s.doAfterRuningIntro) s.doAfterRuningIntro(std::move(callback));
  else callback({});
}

bool SpellingSeams::IsIntroFinished(const std::string& step) {
  SpellingSeams& s = Get();
  return s.isIntroFinished ? s.isIntroFinished(step) : true;  // a tutorial without steps
}

void SpellingSeams::TriggerIntro(int trigger, const std::string& param) {
  if (SpellingSeams& s = Get(); s.triggerIntro) s.triggerIntro(trigger, param);
}

void SpellingSeams::TriggerPopup(PopupCondition condition, std::function<void()> onFinish) {
  SpellingSeams& s = Get();
  // The hook takes over onFinish and becomes responsible for calling it; the line below runs it
  // only when there is no hook.
  if (s.triggerPopup) return s.triggerPopup(condition, std::move(onFinish));
  if (onFinish) onFinish();
}

void SpellingSeams::FishAroundClick(engine::Vector3 point, float radius) {
  if (SpellingSeams& s = Get(); s.fishAroundClick) s.fishAroundClick(point, radius);
}

void SpellingSeams::FishQuit() {
  if (SpellingSeams& s = Get(); s.fishQuit) s.fishQuit();
}

void SpellingSeams::FishDeactive() {
  if (SpellingSeams& s = Get(); s.fishDeactive) s.fishDeactive();
}

void SpellingSeams::ApplyRipple() {
  if (SpellingSeams& s = Get(); s.applyRipple) s.applyRipple();
}

// Without a hook the answer is false, so no video is offered.
bool SpellingSeams::RvEnabled(const std::string& key) {
  SpellingSeams& s = Get();
  return s.rvEnabled && s.rvEnabled(key);
}

// Returns -1 when no hook is set, which keeps an unknown count apart from a real 0.
int SpellingSeams::VideoWatchesLeft(const std::string& key) {
  SpellingSeams& s = Get();
  return s.videoWatchesLeft ? s.videoWatchesLeft(key) : -1;
}

void SpellingSeams::Track(const std::string& name, const std::string& key, const std::string& value) {
  SpellingSeams& s = Get();
  if (s.track) return s.track(name, key, value);
  engine::Log::Info("[track]" + name + " " + key + "=" + value);
}

// The fallback reports neither shown nor rewarded, so the caller's answer path runs without
// granting anything.
void SpellingSeams::ShowRv(const std::string& key, std::function<void(bool shown, bool rewarded)> answer) {
  SpellingSeams& s = Get();
  if (s.showRv) return s.showRv(key, std::move(answer));
  if (answer) answer(false, false);
}

// Without a hook level 12 is labelled "12"; a hook may return a group label instead.
std::string SpellingSeams::LevelLabel(int level) {
  SpellingSeams& s = Get();
  return s.levelLabel ? s.levelLabel(level) : std::to_string(level);
}

bool SpellingSeams::BeginnerPackIsOpening() {
  SpellingSeams& s = Get();
  return s.beginnerPackIsOpening && s.beginnerPackIsOpening();
}

// Empty text means there is no time to show, so callers need not check for the hook.
std::string SpellingSeams::BeginnerPackTimeLeft() {
  SpellingSeams& s = Get();
  return s.beginnerPackTimeLeft ? s.beginnerPackTimeLeft() : std::string();
}
