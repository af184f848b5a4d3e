// Multicast: an event that several subscribers hear, in subscription order. Subscribing and
// unsubscribing may happen from any thread; raising happens on the main thread and reaches the
// subscribers present when it began.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace widgets {

template <class... Args>
class Multicast {
 public:
  int Subscribe(std::function<void(Args...)> call) {
    std::lock_guard lock(mutex_);
    entries_.push_back({nextId_, std::move(call)});
    return nextId_++;
  }
  void Unsubscribe(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  bool HasSubscribers() const {
    std::lock_guard lock(mutex_);
    return !entries_.empty();
  }
  void Raise(Args... args) {
    std::vector<Entry> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = entries_;
    }
    for (const Entry& e : snapshot)
      if (e.call) e.call(args...);
  }

 private:
  struct Entry {
    int id;
    std::function<void(Args...)> call;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace widgets
