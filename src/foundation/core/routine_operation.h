// Waitable objects a routine can co_await: it keeps waiting while IsDone() is false (polled once
// right away, then once per frame).
//   WaitForTask download([](WaitForTask::Handle done) { StartDownload([done] { done.Done(); }); });
//   co_await download;
//   WaitforGameEvent<VUIEvents::DialogPopFinish> closed([](auto& e) { return e.dialogName == "X"; });
//   co_await closed;
#pragma once

#include <functional>
#include <memory>

#include "engine/routine/routine.h"
#include "foundation/core/event_manager.h"

class RoutineOperation : public engine::Waitable {
 public:
  bool IsDone() override = 0;
  virtual float Progress() = 0;
};

// Starts its work at the first poll, so work nobody waits on never starts. The work gets a Handle,
// which may outlive the wait: once the waiting routine is gone, Done() on it does nothing.
class WaitForTask : public RoutineOperation {
 public:
  class Handle {
   public:
    Handle() = default;
    void Done() const;
    void OnProgress(float value) const;
    bool Expired() const { return state_.expired(); }

   private:
    friend class WaitForTask;
    struct State;
    explicit Handle(std::weak_ptr<State> state) : state_(std::move(state)) {}
    std::weak_ptr<State> state_;
  };

  explicit WaitForTask(std::function<void(Handle)> initFunc);
  WaitForTask(const WaitForTask&) = delete;
  WaitForTask& operator=(const WaitForTask&) = delete;

  bool IsDone() override;
  float Progress() override;
  void Done();
  void OnProgress(float value);
  bool IsStarted() const;

 private:
  std::shared_ptr<Handle::State> state_;
};

struct WaitForTask::Handle::State {
  std::function<void(Handle)> initFunc;
  bool init = false;
  bool isDone = false;
  float progress = 0;
};

// Done at the first event of T that the predicate accepts (any event without one). Its listener is
// removed when it is done and, at the latest, when it is destroyed.
template <class T>
class WaitforGameEvent : public RoutineOperation {
 public:
  explicit WaitforGameEvent(std::function<bool(T&)> predicate = nullptr) : predicate_(std::move(predicate)) {
    if (VEventManager* bus = VEventManager::Instance())
      listener = bus->Listen<T>([this](T& e) {
        if (!isDone && (!predicate_ || predicate_(e))) Done();
      });
  }
  ~WaitforGameEvent() override { Unlisten(); }
  WaitforGameEvent(const WaitforGameEvent&) = delete;
  WaitforGameEvent& operator=(const WaitforGameEvent&) = delete;

  void Done() {
    Unlisten();
    isDone = true;
  }
  bool IsDone() override { return isDone; }
  float Progress() override { return 0; }

  std::shared_ptr<VEventListener> listener;
  bool isDone = false;

 private:
  void Unlisten() {
    if (!listener) return;
    if (VEventManager* bus = VEventManager::Instance()) bus->RemoveListener(listener);
    listener->MarkDeleted();
    listener.reset();
  }
  std::function<bool(T&)> predicate_;
};
