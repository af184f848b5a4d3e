// The account layer's save-file envelope: the same JSON object is the local data file and the file
// uploaded to the account server. Top level: foreign members (kept as read), then "data_id",
// "user_id", "ver_map" and "data" (the record's members, "create_version" last).
// Every write goes into the object last read, so members this build does not know survive.
// Reading is all or nothing: a tree that fails anywhere changes nothing, so a half-read record can
// never be saved back over a good file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/json.h"
#include "foundation/core/signal.h"
#include "gamedata/record/version_map.h"

namespace KivSDK {

class AccountSaveFile {
 public:
  static constexpr const char* KEY_DATA_ID = "data_id";
  static constexpr const char* KEY_USER_ID = "user_id";
  static constexpr const char* KEY_VER_MAP = "ver_map";

  virtual ~AccountSaveFile() = default;

  // Identity
  virtual std::string DataId() const = 0;
  virtual const std::string& UserId() const = 0;
  virtual void SetUserId(std::string userId) = 0;

  // JSON
  // The whole file object; nothing when the record could not be written (then nothing changed).
  virtual std::optional<engine::Json> ToJSON() = 0;
  // False for no object or a tree that does not read whole; then nothing changed.
  virtual bool FromJSON(const engine::Json* tree) = 0;

  VersionMap& GetVersionMap() { return versionMap; }
  const VersionMap& GetVersionMap() const { return versionMap; }
  // The object last read or written (an empty object at construction).
  const engine::Json& RawTree() const { return *raw; }

 protected:
  VersionMap versionMap;
  // Shared with the save writer, never changed in place: a save builds the next tree beside it.
  std::shared_ptr<const engine::Json> raw = std::make_shared<const engine::Json>(engine::Json::object());
  std::string uid;
};

class MainUserDataBase : public AccountSaveFile {
 public:
  static constexpr const char* KEY_DATA = "data";
  static constexpr const char* KEY_CREATE_VERSION = "create_version";
  static constexpr const char* MAIN_DATA_ID = "1";

  // Identity
  std::string DataId() const override { return MAIN_DATA_ID; }
  const std::string& UserId() const override { return uid; }
  // Raises OnDataDirty also when the id is unchanged: the login relies on it to send the record.
  void SetUserId(std::string userId) override;
  int32_t CreateVersion() const { return createVersion; }

  // JSON
  std::optional<engine::Json> ToJSON() override;
  bool FromJSON(const engine::Json* tree) override;
  // ToJSON without the copy: the new tree becomes the raw tree and is shared with the caller.
  // `replaced` takes the tree it replaces, so a caller can free that off the frame thread.
  std::shared_ptr<const engine::Json> BuildTree(std::shared_ptr<const engine::Json>* replaced = nullptr);

  // Record
  // Back to a new record: stamps the build's version code.
  virtual void Init();
  void SetVersionCode(int32_t versionCode) { versionCode_ = versionCode; }
  // Raises OnDataDirty when anyone listens.
  void MarkDirty() { OnDataDirty.Raise(); }

  foundation::Signal<> OnDataDirty;

 protected:
  // The record's members written into a copy of `data`, or into a new object when it is null (the
  // base passes null and keeps the foreign members itself); nothing when they could not be written.
  virtual std::optional<engine::Json> Save(const engine::Json* data) = 0;
  // Reads the members from the "data" object; on false nothing may have changed.
  virtual bool Load(const engine::Json& data) = 0;
  // After a read was taken in whole.
  virtual void OnLoaded() {}

  int32_t createVersion = 0;

 private:
  int32_t versionCode_ = 10;
};

}  // namespace KivSDK
