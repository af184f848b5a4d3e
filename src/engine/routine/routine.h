// Step routines as C++20 coroutines, hosted by a component and resumed by the frame loop.
//   Routine Blink(Ref<Image> image) { while (image) { ...; co_await WaitSeconds{0.5}; } }
// Starting a routine runs it at once up to its first wait. Waits: NextFrame, WaitSeconds (game time),
// WaitRealSeconds (real time), WaitUntil (predicate polled once per frame), another Routine (runs
// nested, at once), a RoutineHandle (a routine on another host), a Waitable (polled once per frame,
// first right away). Rules: take coroutine parameters by value; never make a capturing lambda a
// coroutine; reach other objects through Ref<T> and re-check it after every co_await; build anything
// with a destructor (lambdas, strings) before the co_await, never inside its operand.
// An exception ends the routine (logged at the top) and every routine that awaits it nested.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the frame that awaits this one nested
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})), name_(std::move(o.name_)) {}
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

  // A name for dumps and error logs.
  Routine&& Named(std::string name) && {
    name_ = std::move(name);
    return std::move(*this);
  }
  const std::string& Name() const { return name_; }
  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it nested, at once; the awaiter resumes in the frame it ends.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const;
  };
  NestedAwaiter operator co_await() && { return NestedAwaiter{handle_}; }
  NestedAwaiter operator co_await() & { return NestedAwaiter{handle_}; }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle Release() { return std::exchange(handle_, {}); }

  Handle handle_;
  std::string name_;
};

// A weak handle to a started routine; stays valid (and answers "done") after the routine ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

  bool IsDone() const;
  bool IsRunning() const { return !IsDone(); }
  void Stop() const;
  explicit operator bool() const { return !state_.expired(); }
  bool operator==(const RoutineHandle& o) const { return !state_.owner_before(o.state_) && !o.state_.owner_before(state_); }
  uint64_t Id() const;

  struct Awaiter {
    std::weak_ptr<RoutineState> target;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  std::weak_ptr<RoutineState> state_;
};

// A polled operation: a routine awaiting it continues in the first frame IsDone() answers true.
// IsDone() is called once right away when the wait begins, then once per frame.
class Waitable {
 public:
  virtual ~Waitable() = default;
  virtual bool IsDone() = 0;
};

// --- waits -----------------------------------------------------------------------------------

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Game (scaled) seconds; zero or less waits one frame.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Real (unscaled) seconds, unaffected by the time scale; zero or less waits one frame.
struct WaitRealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Polled right away, then once per frame; continues when it answers true. Await it by name:
//   WaitUntil ready([&] { return loaded; }); co_await ready;
class WaitUntil {
 public:
  explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
  struct Awaiter {
    WaitUntil* wait;
    bool await_ready() const { return !wait->condition_ || wait->condition_(); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() & { return Awaiter{this}; }
  Awaiter operator co_await() && = delete;  // see the rule above WaitFor

 private:
  std::function<bool()> condition_;
};

struct WaitFor {
  Waitable* operation;
  bool await_ready() const { return operation == nullptr || operation->IsDone(); }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
// Only named waitables can be awaited: g++ 12 destroys some temporaries of a co_await operand twice
// (a lambda with captures, an aggregate holding a string), so `WaitForTask wait(...); co_await wait;`.
inline WaitFor operator co_await(Waitable& w) { return WaitFor{&w}; }


// --- delayed calls ---------------------------------------------------------------------------

// Calls `action` after `seconds` of game time on `owner` (0 or less: the next frame); dropped when the
// owner's object is deactivated or destroyed first.
RoutineHandle Delay(Component& owner, double seconds, std::function<void()> action);
RoutineHandle DelayReal(Component& owner, double seconds, std::function<void()> action);

}  // namespace engine
