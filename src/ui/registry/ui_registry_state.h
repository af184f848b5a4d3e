// The registry's maps for one engine (one run): class <-> resource name, and the pop-up request map.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "ui/registry/popup_events.h"
#include "ui/registry/ui_names.h"

class UiRegistryState final : public engine::EngineService {
 public:
  explicit UiRegistryState(engine::Engine&);
  static UiRegistryState& Get() { return engine::Engine::Current().GetService<UiRegistryState>(); }

  std::map<const DialogClass*, std::string> type2Name;
  std::map<std::string, const DialogClass*, std::less<>> name2Type;
  PopupConfig::EventMap popupEventMap;
  UINames::UINamesModify modify;
  // Keys of lines that are written once per run.
  std::set<std::string, std::less<>> loggedOnce;

  // True the first time a key is seen this run.
  bool FirstTime(std::string_view key) { return loggedOnce.emplace(key).second; }
};
