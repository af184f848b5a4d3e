/*
 * Tracks how far each device has moved a save and uses that to choose between two saves. Counters
 * from JSON pass through ParseVersions and are installed with SetVersions; GetMergeResult then
 * compares two maps, and ResolveConflict levels them after a conflict. The device id must be set
 * before this device's counter can be raised.
 */
#include "gamedata/record/version_map.h"

#include <algorithm>
#include <limits>

namespace KivSDK {

std::optional<int32_t> JsonInt32(const engine::Json& node) {
  // Tested first because is_number_integer also accepts unsigned values. Read as signed,
  // 18446744073709551615 would become -1 and pass the range check.
  if (node.is_number_unsigned()) {
    auto v = node.get<uint64_t>();
    return std::in_range<int32_t>(v) ? std::optional<int32_t>(static_cast<int32_t>(v)) : std::nullopt;
  }
  if (!node.is_number_integer()) return std::nullopt;
  auto v = node.get<int64_t>();
  return std::in_range<int32_t>(v) ? std::optional<int32_t>(static_cast<int32_t>(v)) : std::nullopt;
}

void VersionMap::IncreaseVersion() {
  if (deviceId_.empty()) return;
  auto it = std::find_if(versions_.begin(), versions_.end(), [&](const auto& v) { return v.first == deviceId_; });
  if (it == versions_.end()) versions_.emplace_back(deviceId_, 1);
  else ++it->second;
}

int32_t VersionMap::GetVersion() const {
  if (deviceId_.empty()) return -1;
  for (const auto& [id, counter] : versions_)
    if (id == deviceId_) return counter;
  return -1;
}

int32_t VersionMap::GetVersion(std::string_view deviceId) const {
  for (const auto& [id, counter] : versions_)
    if (id == deviceId) return counter;
  return 0;
}

VersionMap::MergeResult VersionMap::GetMergeResult(const VersionMap& other) const {
  // The overload with an argument gives 0 for a missing counter, so a device unknown to both maps
  // compares as equal, not as ahead.
  const int64_t local = GetVersion(deviceId_);
  const int64_t cloud = other.GetVersion(deviceId_);
  bool behind = false;
  for (const auto& [id, counter] : other.versions_)
    if (GetVersion(id) < counter) behind = true;
  // With this device as A, local A5 B2 against cloud A4 B3 is a conflict; against cloud A5 B3 the
  // server wins.
  if (local > cloud) return behind ? MergeResult::CONFLICT : MergeResult::USE_LOCAL;
  return behind ? MergeResult::USE_SERVER : MergeResult::USE_LOCAL;
}

void VersionMap::ResolveConflict(const VersionMap& other) {
  int32_t largest = 0;
  for (const VersionMap* map : {static_cast<const VersionMap*>(this), &other})
    for (const auto& [id, counter] : map->versions_) largest = std::max(largest, counter);
  // Counters are 32-bit and plain use never comes near the top; a forged map there must not wrap.
  const int32_t next = largest == std::numeric_limits<int32_t>::max() ? largest : largest + 1;
  // Local A5 B2 and cloud A4 C7 end as A8 B8 C8, with the cloud's own devices appended below.
  for (auto& [id, counter] : versions_) counter = next;
  for (const auto& entry : other.versions_) {
    const std::string& id = entry.first;
    if (std::none_of(versions_.begin(), versions_.end(), [&id](const auto& v) { return v.first == id; }))
      versions_.emplace_back(id, next);
  }
}

engine::Json VersionMap::ToJSON() const {
  engine::Json node = engine::Json::object();
  for (const auto& [id, counter] : versions_) node[id] = counter;
  return node;
}

std::optional<std::vector<std::pair<std::string, int32_t>>> VersionMap::ParseVersions(const engine::Json& node) {
  if (!node.is_object()) return std::nullopt;
  std::vector<std::pair<std::string, int32_t>> versions;
  for (const auto& [id, counter] : node.items()) {
    std::optional<int32_t> value = JsonInt32(counter);
    // One bad counter rejects the whole map; skipping it would make that device look like 0 in a
    // merge.
    if (!value) return std::nullopt;
    versions.emplace_back(id, *value);
  }
  return versions;
}

}  // namespace KivSDK
