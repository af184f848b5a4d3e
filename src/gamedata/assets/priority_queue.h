// KivSDK::PriorityQueue: a min-heap in a list whose root is index 0 with its one child at 1, and
// every index k >= 1 has its children at 2k and 2k + 1 (the parent of k is k / 2). Equal items leave
// in heap order, not in push order. Each operation holds the queue's (reentrant) lock.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace KivSDK {

template <class T>
class PriorityQueue {
 public:
  // Negative when a comes before b.
  using Comparer = std::function<int(const T& a, const T& b)>;
  explicit PriorityQueue(Comparer comparer) : m_comparer(std::move(comparer)) {}

  // An absent item (a null pointer) is ignored.
  void Push(T item) {
    std::lock_guard lock(mutex_);
    if constexpr (requires { item == nullptr; }) {
      if (item == nullptr) return;
    }
    m_data.push_back(std::move(item));
    size_t c = m_data.size() - 1;
    while (c >= 1) {
      const size_t p = c / 2;
      if (m_comparer(m_data[p], m_data[c]) <= 0) break;
      std::swap(m_data[p], m_data[c]);
      c = p;
    }
  }

  std::optional<T> Pop() {
    std::lock_guard lock(mutex_);
    if (m_data.empty()) return std::nullopt;
    T result = std::move(m_data[0]);
    if (m_data.size() > 1) m_data[0] = std::move(m_data.back());
    m_data.pop_back();
    const ptrdiff_t n = static_cast<ptrdiff_t>(m_data.size()) - 1;
    ptrdiff_t i = 0;
    while (2 * i <= n && n >= 1) {
      ptrdiff_t j = 2 * i == 0 ? 1 : 2 * i;  // the root's only child is index 1
      if (2 * i != 0 && j + 1 <= n && m_comparer(m_data[j + 1], m_data[j]) < 0) ++j;
      if (m_comparer(m_data[i], m_data[j]) <= 0) break;
      std::swap(m_data[i], m_data[j]);
      i = j;
    }
    return result;
  }

  std::optional<T> Top() const {
    std::lock_guard lock(mutex_);
    if (m_data.empty()) return std::nullopt;
    return m_data[0];
  }
  int Size() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(m_data.size());
  }
  bool IsEmpty() const { return Size() == 0; }
  void Clear() {
    std::lock_guard lock(mutex_);
    m_data.clear();
  }
  bool IsExist(const T& item) const { return Contain(item); }
  bool Contain(const T& item) const {
    std::lock_guard lock(mutex_);
    for (const T& x : m_data)
      if (x == item) return true;
    return false;
  }
  void Remove(const T& item) {
    std::lock_guard lock(mutex_);
    for (auto it = m_data.begin(); it != m_data.end(); ++it) {
      if (*it == item) {
        m_data.erase(it);
        Remake();
        return;
      }
    }
  }
  // Rebuilds the heap by pushing the stored items again in their stored order.
  void Remake() {
    std::lock_guard lock(mutex_);
    std::vector<T> old;
    old.swap(m_data);
    for (T& item : old) Push(std::move(item));
  }
  // Every item in priority order (pops all, then pushes them back in that order).
  void ForEach(const std::function<void(const T&)>& action) {
    std::lock_guard lock(mutex_);
    std::vector<T> ordered;
    while (auto item = Pop()) ordered.push_back(std::move(*item));
    for (const T& item : ordered) action(item);
    for (T& item : ordered) Push(std::move(item));
  }
  void ForEachUnordered(const std::function<void(const T&)>& action) const {
    std::lock_guard lock(mutex_);
    for (const T& item : m_data) action(item);
  }
  std::vector<T> ToArray() {
    std::vector<T> out;
    ForEach([&](const T& item) { out.push_back(item); });
    return out;
  }

 private:
  std::vector<T> m_data;
  Comparer m_comparer;
  mutable std::recursive_mutex mutex_;
};

}  // namespace KivSDK
