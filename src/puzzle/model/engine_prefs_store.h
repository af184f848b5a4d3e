// IPrefsStore over the engine's preference store.
#pragma once

#include "engine/io/prefs.h"
#include "puzzle/model/play_services.h"

// Lets code that knows only IPrefsStore read and write the engine's preferences: each call is
// forwarded unchanged, with no caching or key prefix here.
class EnginePrefsStore : public IPrefsStore {
 public:
  explicit EnginePrefsStore(engine::Prefs& prefs) : prefs_(prefs) {}
  std::string GetString(const std::string& key, const std::string& fallback) const override {
    return prefs_.GetString(key, fallback);
  }
  void SetString(const std::string& key, const std::string& value) override { prefs_.SetString(key, value); }
  void SetInt(const std::string& key, int value) override { prefs_.SetInt(key, value); }
  bool HasKey(const std::string& key) const override { return prefs_.HasKey(key); }
  void DeleteKey(const std::string& key) override { prefs_.DeleteKey(key); }

 private:
  // Held by reference and not owned, so the engine's store must outlive this adapter.
  engine::Prefs& prefs_;
};
