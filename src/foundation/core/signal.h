// Signal: a list of subscribers for a notification. A subscriber may unsubscribe itself or others
// while the signal is being raised (the raise walks a copy and skips removed entries). Removal is by
// the token Subscribe returned, or by an owner key (owner pointer plus a number) given at subscription,
// which stands in for "the same handler" since std::function has no equality.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace foundation {

template <class... Args>
class Signal {
 public:
  using Token = int;

  Token Subscribe(std::function<void(Args...)> handler, const void* owner = nullptr, int key = 0) {
    auto entry = std::make_shared<Entry>(Entry{nextToken_++, owner, key, std::move(handler), false});
    entries_.push_back(entry);
    return entry->token;
  }
  void Unsubscribe(Token token) {
    Remove([token](const Entry& e) { return e.token == token; });
  }
  void Unsubscribe(const void* owner, int key) {
    Remove([owner, key](const Entry& e) { return e.owner == owner && e.key == key; });
  }
  void Clear() { Remove([](const Entry&) { return true; }); }
  int Count() const { return static_cast<int>(entries_.size()); }

  void Raise(Args... args) {
    auto snapshot = entries_;
    for (auto& e : snapshot)
      if (!e->removed && e->handler) e->handler(args...);
  }

 private:
  struct Entry {
    Token token;
    const void* owner;
    int key;
    std::function<void(Args...)> handler;
    bool removed;
  };
  template <class P>
  void Remove(P match) {
    for (auto& e : entries_)
      if (match(*e)) e->removed = true;
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  Token nextToken_ = 1;
};

}  // namespace foundation
