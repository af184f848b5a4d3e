/*
 * The first poll launches the work with a weak handle to the shared state; every poll then answers
 * the flag that Done() sets.
 */
#include "foundation/core/routine_operation.h"

void WaitForTask::Handle::Done() const {
  if (auto s = state_.lock()) s->isDone = true;
}

void WaitForTask::Handle::OnProgress(float value) const {
  if (auto s = state_.lock()) s->progress = value;
}

WaitForTask::WaitForTask(std::function<void(Handle)> initFunc) : state_(std::make_shared<Handle::State>()) {
  state_->initFunc = std::move(initFunc);
}

bool WaitForTask::IsDone() {
  if (!state_->init) {
    // Set before the call, so a poll made from inside initFunc cannot start the work twice.
    state_->init = true;
    if (state_->initFunc) state_->initFunc(Handle(state_));
  }
  return state_->isDone;
}

float WaitForTask::Progress() { return state_->progress; }
void WaitForTask::Done() { state_->isDone = true; }
void WaitForTask::OnProgress(float value) { state_->progress = value; }
bool WaitForTask::IsStarted() const { return state_->init; }
