/*
 * Keeps a mutex-guarded count of pending jobs: tickets raise it when made and lower it when ended,
 * and WaitIdle sleeps until it reaches zero.
 */
#include "engine/core/worker_jobs.h"

namespace engine {

WorkerJobs::Ticket::Ticket(std::shared_ptr<Count> count) : count_(std::move(count)) {
  std::lock_guard lock(count_->mutex);
  ++count_->pending;
}

WorkerJobs::Ticket& WorkerJobs::Ticket::operator=(Ticket&& other) noexcept {
  if (this != &other) {
    // The job held so far must be ended first, or its count would never come down.
    End();
    count_ = std::move(other.count_);
  }
  return *this;
}

void WorkerJobs::Ticket::End() {
  if (!count_) return;
  {
    std::lock_guard lock(count_->mutex);
    --count_->pending;
  }
  count_->idle.notify_all();
  // Letting go of the count makes a second End, such as the destructor's, do nothing.
  count_.reset();
}

WorkerJobs::Ticket WorkerJobs::BeginOnCurrent() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetService<WorkerJobs>().Begin() : Ticket();
}

int WorkerJobs::Pending() const {
  std::lock_guard lock(count_->mutex);
  return count_->pending;
}

bool WorkerJobs::WaitIdle(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(count_->mutex);
  return count_->idle.wait_for(lock, timeout, [this] { return count_->pending == 0; });
}

}  // namespace engine
