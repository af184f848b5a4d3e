#include "gamedata/record/account_save_file.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "foundation/persist/serialization_write.h"

namespace KivSDK {

using KivSerialization::detail::ReserveFields;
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
  if (!old || !old->is_object()) return written;
  std::vector<const engine::Json::object_t::value_type*> kept;
  for (const auto& field : old->get_ref<const engine::Json::object_t&>())
    if (!written.contains(field.first)) kept.push_back(&field);
  // The usual save rewrites every field it read, and then `written` is the answer as it stands.
  if (kept.empty()) return written;
  engine::Json merged = engine::Json::object();
  auto& fields = merged.get_ref<engine::Json::object_t&>();
  ReserveFields(fields, kept.size() + written.size());
  for (const auto* field : kept) fields.emplace_back(field->first, field->second);
  for (auto& [key, value] : written.get_ref<engine::Json::object_t&>()) fields.emplace_back(key, std::move(value));
  return merged;
}

}  // namespace

std::optional<engine::Json> MainUserDataBase::ToJSON() {
  std::shared_ptr<const engine::Json> tree = BuildTree();
  if (!tree) return std::nullopt;
  return *tree;
}

bool MainUserDataBase::WriteEnvelope(engine::Json& tree) {
  static constexpr std::array<std::string_view, 4> kKeys = {KEY_DATA_ID, KEY_USER_ID, KEY_VER_MAP, KEY_DATA};
  const bool sameShape = tree.is_object() && tree.size() == kKeys.size() &&
                         std::equal(kKeys.begin(), kKeys.end(), tree.items().begin(),
                                    [](std::string_view key, const auto& field) { return field.key() == key; });
  if (!sameShape) {
    tree = engine::Json::object();
    ReserveFields(tree.get_ref<engine::Json::object_t&>(), kKeys.size());
    for (std::string_view key : kKeys) tree.get_ref<engine::Json::object_t&>().emplace_back(std::string(key), nullptr);
  }
  auto field = tree.get_ref<engine::Json::object_t&>().begin();
  (field++)->second = DataId();
  (field++)->second = uid;
  (field++)->second = versionMap.ToJSON();
  engine::Json& data = field->second;
  if (!data.is_object()) data = engine::Json::object();
  if (!Save(data)) return false;
  SetField(data, KEY_CREATE_VERSION, createVersion);
  return true;
}

std::shared_ptr<const engine::Json> MainUserDataBase::BuildTree(std::shared_ptr<const engine::Json>* replaced, bool reuse) {
  // Rewriting the spare's nodes allocates next to nothing, and a frame should not pay for a fresh tree.
  std::shared_ptr<engine::Json> tree;
  if (reuse && spare_ && spare_.use_count() == 1) tree = std::move(spare_);
  else tree = std::make_shared<engine::Json>(engine::Json::object());
  if (!WriteEnvelope(*tree)) {
    if (!spare_) spare_ = std::move(tree);  // half-written, but any content rewrites right
    return nullptr;
  }
  // Members this build does not know stay in front, as they were read.
  const auto oldData = raw->find(KEY_DATA);
  engine::Json& data = (*tree)[KEY_DATA];
  data = KeptThenWritten(oldData == raw->end() ? nullptr : &*oldData, std::move(data));
  *tree = KeptThenWritten(raw.get(), std::move(*tree));
  std::shared_ptr<const engine::Json> previous = std::exchange(raw, tree);
  if (std::exchange(rawIsBuilt_, true) && !spare_) spare_ = std::const_pointer_cast<engine::Json>(previous);
  else if (replaced) *replaced = std::move(previous);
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

  raw = std::make_shared<const engine::Json>(*tree);
  rawIsBuilt_ = false;
  auto userId = tree->find(KEY_USER_ID);
  uid = userId != tree->end() && userId->is_string() ? userId->get<std::string>() : std::string();
  if (versions) versionMap.SetVersions(std::move(*versions));
  createVersion = readCreateVersion;
  if (data != tree->end()) OnLoaded();
  return true;
}

}  // namespace KivSDK
