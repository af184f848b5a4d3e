// A table of statuses for pairs of bit masks. A pair is keyed by the union of its masks, so (a, b),
// (b, a) and any pair with the same union share one status. Only statuses that differ from the default
// are stored.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/toolbox/comparers.h"

namespace DevCore {

// Used only by the self-check.
enum class EEE : int64_t { a = 0, b = 1, c = 2147483648LL, d = 4611686018427387903LL };

template <class TMask, class TStatus>
class BitMaskRelationship {
 public:
  struct BitPair {
    TMask a{};
    TMask b{};
    bool Belong(const TMask& m) const { return m == a || m == b; }
  };
  struct BitKey {
    int64_t Key = 0;
    // Every bit of Key is set in m.
    bool Belong(const TMask& m) const { return (Key & ~ToBits(m)) == 0; }
  };
  using Listener = std::function<void(BitKey key, const TStatus& oldStatus, const TStatus& newStatus)>;

  BitMaskRelationship(std::string id, TStatus defaultStatus) : id_(std::move(id)), defaultStatus_(defaultStatus) {}

  const std::string& ID() const { return id_; }
  const TStatus& DefaultStatus() const { return defaultStatus_; }

  // Statuses
  TStatus GetMaskStatus(const TMask& a, const TMask& b) const { return GetMaskStatus(a, b, defaultStatus_); }
  TStatus GetMaskStatus(const TMask& a, const TMask& b, const TStatus& customDefault) const {
    auto found = mapping_.find(KeyOf(a, b));
    return found != mapping_.end() ? found->second : customDefault;
  }
  // Returns the old status. Raises OnMaskStatusChanged when the status changed, or always with broadcast.
  TStatus SetMaskStatus(const TMask& a, const TMask& b, const TStatus& status, bool broadcast = false) {
    int64_t key = KeyOf(a, b);
    auto found = mapping_.find(key);
    TStatus old = found != mapping_.end() ? found->second : defaultStatus_;
    bool changed = !(status == old);
    if (changed) {
      if (status == defaultStatus_) {
        mapping_.erase(found);
      } else {
        mapping_[key] = status;
      }
    }
    if (changed || broadcast) RaiseChanged(BitKey{key}, old, status);
    return old;
  }
  void SetEnumCombinations(const TStatus& s, bool silence, const std::vector<BitPair>& conditions) {
    if (conditions.empty()) return;
    SetEnumCombinationsByConditions(s, silence, conditions);
  }
  template <class Pairs>
  void SetEnumCombinationsByConditions(const TStatus& s, bool silence, const Pairs& conditions) {
    for (const BitPair& pair : conditions) SetMaskStatus(pair.a, pair.b, s, !silence);
  }

  // OnMaskStatusChanged: subscribing and unsubscribing may happen on any thread; raising is not
  // synchronised with the table itself.
  int AddMaskStatusChangedListener(Listener listener) {
    std::lock_guard lock(listenersMutex_);
    listeners_.emplace_back(++lastListenerId_, std::move(listener));
    return lastListenerId_;
  }
  void RemoveMaskStatusChangedListener(int id) {
    std::lock_guard lock(listenersMutex_);
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }

  static void Test() { BitMaskRelationship<EEE, EEE> relationship("test", EEE{0}); }

 private:
  static int64_t ToBits(const TMask& m) {
    if constexpr (std::is_enum_v<TMask>) {
      return static_cast<int64_t>(static_cast<std::underlying_type_t<TMask>>(m));
    } else {
      return static_cast<int64_t>(m);
    }
  }
  static int64_t KeyOf(const TMask& a, const TMask& b) { return ToBits(a) | ToBits(b); }
  void RaiseChanged(BitKey key, const TStatus& oldStatus, const TStatus& newStatus) {
    std::vector<std::pair<int, Listener>> listeners;
    {
      std::lock_guard lock(listenersMutex_);
      listeners = listeners_;
    }
    for (auto& [id, listener] : listeners) listener(key, oldStatus, newStatus);
  }

  std::string id_;
  TStatus defaultStatus_;
  std::unordered_map<int64_t, TStatus, HashBy<LongComparer>, EqualBy<LongComparer>> mapping_;
  std::mutex listenersMutex_;
  std::vector<std::pair<int, Listener>> listeners_;
  int lastListenerId_ = 0;
};

}  // namespace DevCore
