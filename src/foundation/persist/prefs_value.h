// Typed values over single keys of the engine's preferences store. The scalar kinds keep no copy: every
// read goes to the store, every accepted write straight into it. The JSON kind keeps the record it last
// read or wrote. Reads and writes belong to the main thread; subscribing and unsubscribing swap the
// callback list atomically, so they are safe from any thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Prefs;
}

namespace DevCore {

// The untyped face, as the registry lists values.
class IPrefsToolsBase {
 public:
  virtual ~IPrefsToolsBase() = default;
  virtual std::string ToString() const = 0;  // "{key}:{value}"
  virtual const std::string& Key() const = 0;
};

template <class T>
class IPrefsTools : public IPrefsToolsBase {
 public:
  using Callback = std::function<void(IPrefsTools<T>&)>;

  // When on, every accepted write is followed by a flush of the whole store to disk.
  virtual bool AutoSave() const = 0;
  virtual void SetAutoSave(bool autoSave) = 0;
  virtual T Value() const = 0;
  virtual void SetValue(T value) = 0;
  // Flushes the whole store.
  virtual void Save() = 0;
  // Callbacks run in the order subscribed, on the thread that wrote. Answers an id for Unsubscribe.
  virtual int SubscribeValueChanged(Callback callback) = 0;
  virtual void UnsubscribeValueChanged(int id) = 0;
  // Writes `init` only when the store has no entry under the key; never flushes or announces.
  virtual IPrefsTools<T>& InitValue(T init) = 0;
};

namespace prefs_detail {
engine::Prefs& Store();
bool Flush();
}  // namespace prefs_detail

// Key, auto-save flag and callback list, shared by every kind.
template <class T>
class PrefsValueBase : public IPrefsTools<T> {
 public:
  PrefsValueBase(std::string key, bool autoSave) : key_(std::move(key)), autoSave_(autoSave) {}

  const std::string& Key() const override { return key_; }
  bool AutoSave() const override { return autoSave_; }
  void SetAutoSave(bool autoSave) override { autoSave_ = autoSave; }
  void Save() override { prefs_detail::Flush(); }

  int SubscribeValueChanged(typename IPrefsTools<T>::Callback callback) override {
    int id = nextId_.fetch_add(1);
    Update([&](List& list) { list.push_back({id, std::move(callback)}); });
    return id;
  }
  void UnsubscribeValueChanged(int id) override {
    Update([&](List& list) { std::erase_if(list, [id](const Entry& e) { return e.id == id; }); });
  }

 protected:
  void Announce() {
    auto list = callbacks_.load();
    for (const Entry& e : *list) e.callback(*this);
  }
  void AfterWrite() {
    if (autoSave_) prefs_detail::Flush();
    Announce();
  }

 private:
  struct Entry {
    int id;
    typename IPrefsTools<T>::Callback callback;
  };
  using List = std::vector<Entry>;

  template <class Change>
  void Update(Change change) {
    auto current = callbacks_.load();
    std::shared_ptr<const List> next;
    do {
      auto copy = std::make_shared<List>(*current);
      change(*copy);
      next = std::move(copy);
    } while (!callbacks_.compare_exchange_weak(current, next));
  }

  const std::string key_;
  bool autoSave_;
  std::atomic<std::shared_ptr<const List>> callbacks_{std::make_shared<const List>()};
  std::atomic<int> nextId_{1};
};

}  // namespace DevCore
