/*
 * Writes the user record into one JSON file object and reads it back, carrying along members the
 * record does not set. Writing merges twice with the raw tree, once for "data" and once for the
 * top level, and the result becomes the new raw tree. Reading checks the envelope, lets Load take
 * the record and only then stores the rest, so the next write merges with what was read.
 */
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

namespace {

// The fields of `old` that `written` does not set, as they stood, then the fields of `written`: the
// order SetField gives when each written field replaces its namesake in place.
engine::Json KeptThenWritten(const engine::Json* old, engine::Json written) {
  // An old value that is missing or not an object has no members to keep. Otherwise old {x, a, b}
  // with written {a, c} gives x, b, a, c.
  if (!old || !old->is_object()) return written;
  engine::Json merged = engine::Json::object();
  auto& fields = merged.get_ref<engine::Json::object_t&>();
  for (const auto& [key, value] : old->get_ref<const engine::Json::object_t&>())
    if (!written.contains(key)) fields.emplace_back(key, value);
  for (auto& [key, value] : written.get_ref<engine::Json::object_t&>()) fields.emplace_back(key, std::move(value));
  return merged;
}

}  // namespace

std::optional<engine::Json> MainUserDataBase::ToJSON() {
  std::shared_ptr<const engine::Json> tree = BuildTree();
  if (!tree) return std::nullopt;
  return *tree;
}

std::shared_ptr<const engine::Json> MainUserDataBase::BuildTree(std::shared_ptr<const engine::Json>* replaced) {
  // Built beside the raw tree rather than in a copy of it: only foreign members are copied.
  std::optional<engine::Json> members = Save(nullptr);
  // Nothing has been assigned so far, so a failed Save leaves the raw tree as it was.
  if (!members) return nullptr;
  SetField(*members, KEY_CREATE_VERSION, createVersion);
  const auto oldData = raw->find(KEY_DATA);
  engine::Json envelope = engine::Json::object();
  SetField(envelope, KEY_DATA_ID, DataId());
  SetField(envelope, KEY_USER_ID, uid);
  SetField(envelope, KEY_VER_MAP, versionMap.ToJSON());
  // The old "data" is still read from the raw tree here, so that tree must not be replaced before
  // both merges are done.
  SetField(envelope, KEY_DATA, KeptThenWritten(oldData == raw->end() ? nullptr : &*oldData, std::move(*members)));
  auto tree = std::make_shared<const engine::Json>(KeptThenWritten(raw.get(), std::move(envelope)));
  std::shared_ptr<const engine::Json> previous = std::exchange(raw, tree);
  // If the caller does not take the old tree, this function's hold on it ends on return, and it is
  // freed here when nobody else shares it.
  if (replaced) *replaced = std::move(previous);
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
  // A file without a create version keeps the current one.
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
  // Load changes the record, so it comes after the other checks. Nothing below it may fail, or the
  // record and the envelope would come from different files.
  if (data != tree->end() && !Load(*data)) return false;

  raw = std::make_shared<const engine::Json>(*tree);
  auto userId = tree->find(KEY_USER_ID);
  // A missing or non-string user id clears the id, whereas a missing "ver_map" leaves the version
  // map as it is.
  uid = userId != tree->end() && userId->is_string() ? userId->get<std::string>() : std::string();
  if (versions) versionMap.SetVersions(std::move(*versions));
  createVersion = readCreateVersion;
  if (data != tree->end()) OnLoaded();
  return true;
}

}  // namespace KivSDK
