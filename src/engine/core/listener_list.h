// ListenerList: the callbacks a component hands events to (clicks, value changes, ends). A call
// reaches the listeners present when it began that are still present when their turn comes, so a
// listener may remove itself or others; if the owner is destroyed during the call, the call ends.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class... Args>
class ListenerList {
 public:
  int Add(std::function<void(Args...)> call) {
    entries_.push_back({nextId_, std::move(call)});
    return nextId_++;
  }
  void Remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() { entries_.clear(); }
  int Count() const { return static_cast<int>(entries_.size()); }

  // `owner` is the object holding this list.
  void Invoke(const Object& owner, Args... args) {
    std::weak_ptr<void> alive = owner.LifeToken();
    std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (alive.expired()) return;
      bool present = false;
      for (const Entry& current : entries_) present |= current.id == e.id;
      if (present && e.call) e.call(args...);
    }
  }

 private:
  struct Entry {
    int id;
    std::function<void(Args...)> call;
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace engine
