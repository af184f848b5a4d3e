// Snapshot files in the save file's form: byte-order mark, then the JSON text scrambled with the save
// key, replaced atomically. A file that is there but does not hold one whole JSON value reads as corrupt.
#pragma once

#include <string>

#include "puzzle/model/play_services.h"

class SnapshotFileStore : public ISnapshotStore {
 public:
  explicit SnapshotFileStore(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

  std::string DataFolder() const override { return dataFolder_; }
  ReadResult Read(const std::string& path) override;
  bool Write(const std::string& path, const engine::Json& json) override;
  void Delete(const std::string& path) override;
  void DeleteFilesIn(const std::string& folder) override;
  void EnsureFolder(const std::string& folder) override;

 private:
  std::string dataFolder_;
};
