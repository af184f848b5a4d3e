// WorkerJobs: the jobs one engine has handed to worker threads and whose results the main thread has
// not yet been given (a bundle being checked, a downloaded file being admitted). Workers run in real
// time however fast a manual clock is stepped, so whoever steps frames by hand waits here for them by
// their completion instead of guessing a count of frames.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/core/engine.h"

namespace engine {

class WorkerJobs final : public EngineService {
  struct Count {
    std::mutex mutex;
    std::condition_variable idle;
    int pending = 0;
  };

 public:
  // Counts one job as pending from Begin() until it is ended or dropped, on any thread. A job ends it
  // once its result is where the main thread will see it. It shares the count, so a worker that
  // outlives its engine ends it safely.
  class Ticket {
   public:
    Ticket() = default;
    explicit Ticket(std::shared_ptr<Count> count);
    Ticket(Ticket&& other) noexcept = default;
    Ticket& operator=(Ticket&& other) noexcept;
    ~Ticket() { End(); }
    void End();

   private:
    std::shared_ptr<Count> count_;
  };

  explicit WorkerJobs(Engine&) {}
  // The current engine's jobs; a job started with no engine is counted nowhere.
  static Ticket BeginOnCurrent();

  Ticket Begin() { return Ticket(count_); }
  int Pending() const;
  // True once no job is pending; false when `timeout` of real time ran out first.
  bool WaitIdle(std::chrono::milliseconds timeout) const;

 private:
  std::shared_ptr<Count> count_ = std::make_shared<Count>();
};

}  // namespace engine
