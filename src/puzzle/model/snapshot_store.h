// Snapshot files as plain JSON text, replaced atomically. Stands in for the scrambled store of the
// save-file helper, which takes its place behind ISnapshotStore once it exists.
#pragma once

#include <string>

#include "puzzle/model/play_services.h"

class PlainFileSnapshotStore : public ISnapshotStore {
 public:
  explicit PlainFileSnapshotStore(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

  std::string DataFolder() const override { return dataFolder_; }
  ReadResult Read(const std::string& path) override;
  bool Write(const std::string& path, const engine::Json& json) override;
  void Delete(const std::string& path) override;
  void DeleteFilesIn(const std::string& folder) override;
  void EnsureFolder(const std::string& folder) override;

 private:
  std::string dataFolder_;
};
