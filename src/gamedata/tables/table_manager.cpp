/*
 * Owns one instance of each content table and fills them from text that a caller-supplied provider
 * returns by file key. The resource and bundle sources are both providers, so they share the same
 * load path: parse into a spare set, then move it over the live one. A provider reports a missing
 * text by throwing, which the load turns into a false result and a stored message. Getters refer
 * to the live set, whose address stays the same for the manager's lifetime.
 */
#include "gamedata/tables/table_manager.h"

#include <array>
#include <optional>
#include <stdexcept>

#include "engine/assets/bundle.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/context/game_context.h"

struct VTableManager::TableSet {
  VTableVideo video;
  VTableAdsCd adsCd;
  VTableMapUnlock mapUnlock;
  VTablePickUpUi pickUpUi;
  VTableDecoration decoration;
  VTableIapStore iapStore;
  VTableBooster booster;
  VTablePopDialog popDialog;
  VTableLoginChest loginChest;
  VTableString string;
  VTableHowToPlay howToPlay;
  VTableFish fish;
  VTableWordPraise wordPraise;
  VTableSection section;
  VTableChapter chapter;
  VTableDailyChallenge dailyChallenge;
  VTableGameConfig gameConfig;
  VTableFeature feature;

  // Registration and load order.
  std::array<VTableInterface*, 18> InOrder() {
    // Points into this very set, so the array must not outlive it. A table left out of the list
    // would be neither loaded nor listed by Tables().
    return {&video, &adsCd, &mapUnlock, &pickUpUi, &decoration, &iapStore, &booster, &popDialog, &loginChest,
            &string, &howToPlay, &fish, &wordPraise, &section, &chapter, &dailyChallenge, &gameConfig, &feature};
  }
};

VTableManager& VTableManager::Instance() { return KivSDK::GameContext::Current().Get<VTableManager>(); }

VTableManager::VTableManager() : tables_(std::make_unique<TableSet>()) {}
// Defined here, where TableSet is complete, because unique_ptr needs the full type to delete it.
VTableManager::~VTableManager() = default;

bool VTableManager::LoadTables(const TextProvider& provider) {
  auto fresh = std::make_unique<TableSet>();
  try {
    // The first exception ends the loop; tables already parsed are in the spare set and are
    // discarded with it.
    for (VTableInterface* table : fresh->InOrder()) table->LoadTable(provider(table->GetInstanceFile()));
  } catch (const std::exception& e) {
    lastError_ = e.what();
    engine::Log::Error("[VTableManager] tables not loaded, the previous ones stay: " + lastError_);
    return false;
  }
  // Moved into the existing objects, so references to the tables stay valid across a reload.
  *tables_ = std::move(*fresh);
  lastError_.clear();
  // Raised only after the new rows are in place, so a cache that sees a new count also reads the
  // new tables.
  ++loadCount_;
  return true;
}

VTableManager::TextProvider VTableManager::ResourceProvider(int group) {
  return [group](std::string_view fileKey) {
    const std::string path = "tables/" + std::to_string(group) + "/" + std::string(fileKey);
    std::optional<std::string> text = engine::Engine::Current().GetResources().LoadText(path);
    if (!text) throw std::runtime_error("Table not found: " + path);
    // The move is explicit because returning *text would copy the string: only a whole local
    // variable is moved implicitly.
    return std::move(*text);
  };
}

bool VTableManager::LoadTables(std::string_view prefix, engine::Bundle& bundle) {
  // Capturing by reference is fine since the provider is called only before this LoadTables
  // returns.
  return LoadTables([&](std::string_view fileKey) {
    const std::string name = std::string(prefix) + std::string(fileKey);
    std::optional<std::string> text = bundle.LoadText(name);
    if (!text) throw std::runtime_error("table " + name + " is not in " + bundle.Name());
    return *text;
  });
}

void VTableManager::LoadOneTable(std::string_view fileKey, std::string_view text) {
  for (VTableInterface* table : tables_->InOrder()) {
    // Parses straight into the live table. Errors go to the caller, and neither loadCount_ nor
    // lastError_ changes, so caches that compare the count do not notice this load.
    if (table->GetInstanceFile() == fileKey) table->LoadTable(text);
  }
}

std::vector<std::pair<std::string_view, const VTableInterface*>> VTableManager::Tables() const {
  std::vector<std::pair<std::string_view, const VTableInterface*>> list;
  // The constness of this method does not reach through unique_ptr, so InOrder() can be called;
  // the result type adds const back for callers.
  for (VTableInterface* table : tables_->InOrder()) list.emplace_back(table->GetInstanceFile(), table);
  return list;
}

const VTableVideo& VTableManager::GetVideo() const { return tables_->video; }
const VTableAdsCd& VTableManager::GetAdsCd() const { return tables_->adsCd; }
const VTableMapUnlock& VTableManager::GetMapUnlock() const { return tables_->mapUnlock; }
const VTablePickUpUi& VTableManager::GetPickUpUi() const { return tables_->pickUpUi; }
const VTableDecoration& VTableManager::GetDecoration() const { return tables_->decoration; }
const VTableIapStore& VTableManager::GetIapStore() const { return tables_->iapStore; }
const VTableBooster& VTableManager::GetBooster() const { return tables_->booster; }
const VTablePopDialog& VTableManager::GetPopDialog() const { return tables_->popDialog; }
const VTableLoginChest& VTableManager::GetLoginChest() const { return tables_->loginChest; }
const VTableString& VTableManager::GetString() const { return tables_->string; }
VTableString& VTableManager::GetString() { return tables_->string; }
const VTableHowToPlay& VTableManager::GetHowToPlay() const { return tables_->howToPlay; }
const VTableFish& VTableManager::GetFish() const { return tables_->fish; }
const VTableWordPraise& VTableManager::GetWordPraise() const { return tables_->wordPraise; }
const VTableSection& VTableManager::GetSection() const { return tables_->section; }
const VTableChapter& VTableManager::GetChapter() const { return tables_->chapter; }
const VTableDailyChallenge& VTableManager::GetDailyChallenge() const { return tables_->dailyChallenge; }
const VTableGameConfig& VTableManager::GetGameConfig() const { return tables_->gameConfig; }
const VTableFeature& VTableManager::GetFeature() const { return tables_->feature; }
// Changes made through this reference hit the live table and leave loadCount_ alone; the next
// successful load overwrites them, so sorting has to be repeated.
VTableIapStore& VTableManager::MutableIapStore() { return tables_->iapStore; }
