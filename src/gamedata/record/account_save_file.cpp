#include "gamedata/record/account_save_file.h"

#include <utility>

#include "engine/core/log.h"
#include "foundation/persist/serialization_write.h"

namespace KivSDK {

using KivSerialization::detail::SetField;

void MainUserDataBase::SetUserId(std::string userId) {
  uid = std::move(userId);
  MarkDirty();
}

void MainUserDataBase::Init() { createVersion = versionCode_; }

std::optional<engine::Json> MainUserDataBase::ToJSON() {
  engine::Json tree = raw.is_object() ? raw : engine::Json::object();
  SetField(tree, KEY_DATA_ID, DataId());
  SetField(tree, KEY_USER_ID, uid);
  SetField(tree, KEY_VER_MAP, versionMap.ToJSON());
  auto it = tree.find(KEY_DATA);
  std::optional<engine::Json> data = Save(it == tree.end() ? nullptr : &*it);
  if (!data) return std::nullopt;
  SetField(*data, KEY_CREATE_VERSION, createVersion);
  SetField(tree, KEY_DATA, std::move(*data));
  raw = tree;
  return tree;
}

bool MainUserDataBase::FromJSON(const engine::Json* tree) {
  if (!tree || !tree->is_object()) return false;
  // Everything is checked before anything is taken.
  std::optional<std::vector<std::pair<std::string, int32_t>>> versions;
  if (auto it = tree->find(KEY_VER_MAP); it != tree->end()) {
    versions = VersionMap::ParseVersions(*it);
    if (!versions) {
      engine::Log::Error("FromJSON failed \"ver_map\" is not a map of 32-bit counters ");
      return false;
    }
  }
  int32_t readCreateVersion = createVersion;
  auto data = tree->find(KEY_DATA);
  if (data != tree->end() && data->is_object()) {
    if (auto cv = data->find(KEY_CREATE_VERSION); cv != data->end()) {
      std::optional<int32_t> value = JsonInt32(*cv);
      if (!value) {
        engine::Log::Error("FromJSON failed \"create_version\" is not a 32-bit integer ");
        return false;
      }
      readCreateVersion = *value;
    }
  }
  if (data != tree->end() && !Load(*data)) return false;

  raw = *tree;
  auto userId = tree->find(KEY_USER_ID);
  uid = userId != tree->end() && userId->is_string() ? userId->get<std::string>() : std::string();
  if (versions) versionMap.SetVersions(std::move(*versions));
  createVersion = readCreateVersion;
  if (data != tree->end()) OnLoaded();
  return true;
}

}  // namespace KivSDK
