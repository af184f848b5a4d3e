// The player record as JSON and as its file, and the one-time move of legacy item counts.
#include <algorithm>
#include <array>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/file_io.h"
#include "engine/io/file_writer.h"
#include "engine/io/prefs.h"
#include "foundation/clock/time_utils.h"
#include "foundation/persist/file_util.h"
#include "foundation/persist/kiv_serialization.h"
#include "gamedata/record/save_file_writer.h"
#include "gamedata/record/user_data.h"
#include "gamedata/tables/table_text.h"

namespace {

constexpr std::string_view kFileName = "data";
constexpr std::string_view kAsideSuffix = "corrupt";

void MoveAside(const std::filesystem::path& path) {
  std::filesystem::path aside = engine::fileio::MoveAside(path, kAsideSuffix);
  if (!aside.empty()) engine::Log::Warning("[UserData] invalid save kept as " + aside.string());
}

// Values that the rest of the game does arithmetic on, bounded where they are read: a stored level
// beyond the table's last level is set to the nearest one the game can play; a timestamp beyond the
// calendar keeps the value held before the read (each with a log line).
void BoundReadValues(UserDataMembers& read, const UserDataMembers& before, int maxLevelId) {
  const int lastLevel = maxLevelId > 0 ? maxLevelId + 1 : kMaxLevelNumber;
  if (read.level < 1 || read.level > lastLevel) {
    const int clamped = std::clamp(read.level, 1, lastLevel);
    engine::Log::Warning("[UserData] stored level " + std::to_string(read.level) + " is outside 1.." +
                         std::to_string(lastLevel) + "; set to " + std::to_string(clamped));
    read.level = clamped;
  }
  auto keepTimestamp = [](int64_t& value, int64_t previous, std::string_view name) {
    if (KivSDK::TimeUtils::IsTimestampInRange(value)) return;
    engine::Log::Warning("[UserData] stored " + std::string(name) + " " + std::to_string(value) +
                         " is not a date; the previous value is kept");
    value = previous;
  };
  keepTimestamp(read.decorationTimeStamp, before.decorationTimeStamp, "decorationTimeStamp");
  keepTimestamp(read.dailyRewrd.LastTakeTime, before.dailyRewrd.LastTakeTime, "dailyRewrd.LastTakeTime");
}

}  // namespace

// --- JSON --------------------------------------------------------------------------------------

bool UserData::Save(engine::Json& into) {
  try {
    KivSerialization::RewriteObjectJSON(m_, into);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error("ToJSON failed " + std::string(e.what()) + " ");
    return false;
  }
}

bool UserData::Load(const engine::Json& data) {
  // Read into a copy: members missing from the node keep their values, and a failure changes nothing.
  // A save file is read member by member: a member or entry that cannot be read is skipped and named,
  // everything else kept. A record from elsewhere (the server) is taken whole or not at all.
  UserDataMembers scratch = m_;
  std::vector<std::string> skipped;
  KivSerialization::ReadResult result;
  try {
    result = skipBadParts_ ? KivSerialization::FromJSONSkipping(data, scratch, skipped)
                           : KivSerialization::FromJSON(data, scratch);
  } catch (const std::exception& e) {
    result = {false, e.what()};
  }
  if (!result) {
    engine::Log::Error("FromJSON failed " + result.error + " ");
    return false;
  }
  for (const std::string& piece : skipped) engine::Log::Error("[UserData] skipped " + piece);
  skippedOnLoad_ = !skipped.empty();
  BoundReadValues(scratch, m_, MaxLevelID());
  m_ = std::move(scratch);
  m_.dailyRewrd.owner = this;
  return true;
}

void UserData::OnLoaded() {
  if (env_.features) env_.features->ParseIAP(*this);
  PraseDailyRecords();
  OnDataLoaded.Raise();
}

// --- file --------------------------------------------------------------------------------------

std::filesystem::path UserData::UserDataFileName() {
  return engine::Engine::Current().DataDir() / kFileName;
}

bool UserData::SaveToFile(const engine::Json* tree) {
  // Through the writer all the same, so it never races a save the loops handed over.
  std::optional<bool> written;
  if (!SaveToFileAsync(tree, [&written](bool ok) { written = ok; })) return false;
  engine::FileWriter& writer = engine::Engine::Current().GetFileWriter();
  writer.Flush(UserDataFileName());
  writer.DeliverResults();
  return written.value_or(false);
}

bool UserData::SaveToFileAsync(const engine::Json* tree, std::function<void(bool written)> done) {
  if (fileUnreadable_) return false;
  engine::FileWriter& writer = engine::Engine::Current().GetFileWriter();
  std::shared_ptr<const engine::Json> replaced;
  // An idle writer holds no older tree of this record, so the spare one may be rewritten in place.
  std::shared_ptr<const engine::Json> built =
      tree ? std::make_shared<const engine::Json>(*tree) : BuildTree(&replaced, writer.IsIdle());
  if (!built) return false;
  std::filesystem::path file = UserDataFileName();
  std::weak_ptr<bool> alive = alive_;
  // The tree this save replaces may be the last of a long record: a frame should not pay for its free.
  writer.Release(std::move(replaced));
  save_file_writer::SubmitScrambled(writer, file, std::move(built),
                                    [this, alive, file, done = std::move(done)](const save_file_writer::Result& r) {
                                      if (alive.expired()) return;
                                      bool ok = NoteWriteResult(file, r);
                                      if (done) done(ok);
                                    });
  return true;
}

bool UserData::NoteWriteResult(const std::filesystem::path& file, const save_file_writer::Result& result) {
  if (!result.ok) {
    // Once per run of failures: the loops retry every second.
    if (!writeFailing_) engine::Log::Error("Failed to save file: " + file.string() + ", error: " + result.error);
    writeFailing_ = true;
    return false;
  }
  if (writeFailing_) engine::Log::Info("[UserData] saved again to " + file.string());
  writeFailing_ = false;
  return true;
}

VFileUtil::JSONFile::Status UserData::LoadFile(const std::filesystem::path& path, std::string& error) {
  using Status = VFileUtil::JSONFile::Status;
  VFileUtil::JSONFile read = engine::fileio::ReadRetrying(
      [&] { return VFileUtil::ReadJSONFile(path, true); },
      [](const VFileUtil::JSONFile& r) { return r.status == Status::Unreadable; });
  error = read.error;
  if (read.status == Status::Invalid) VFileUtil::LogLoadFailure(path, error);
  if (read.status != Status::Ok) return read.status;
  skippedOnLoad_ = false;
  skipBadParts_ = true;
  const bool taken = FromJSON(&*read.root);
  skipBadParts_ = false;
  if (!taken) return Status::Invalid;
  // Something was left out: the original stays beside the new file, as it was.
  if (skippedOnLoad_) {
    std::filesystem::path aside = engine::fileio::CopyAside(path, kAsideSuffix);
    if (!aside.empty()) engine::Log::Warning("[UserData] parts of " + path.string() + " skipped; original kept as " + aside.string());
  }
  return Status::Ok;
}

UserData::LoadResult UserData::LoadFromFile() {
  using Status = VFileUtil::JSONFile::Status;
  const std::filesystem::path file = UserDataFileName();
  const std::filesystem::path backup = save_file_writer::BackupPath(file);
  std::string error;
  // A file the disk would not give is no reason to start a new player over it: nothing moves, and
  // nothing of this run may replace it.
  auto unreadable = [&] {
    fileUnreadable_ = true;
    engine::Log::Error("Failed to load file: " + file.string() + ", error: " + error +
                       "; it is left as it is and not written over");
    return LoadResult{FileLoad::Unreadable, error};
  };
  const Status record = LoadFile(file, error);
  if (record == Status::Unreadable) return unreadable();
  if (record == Status::Ok) {
    TransformDataStyle();
    return {FileLoad::Loaded, {}};
  }
  // Only a save read whole and found invalid gives way to the last good copy.
  const Status copy = LoadFile(backup, error);
  if (copy == Status::Unreadable) return unreadable();
  if (record == Status::Invalid) MoveAside(file);
  if (copy == Status::Ok) {
    engine::Log::Warning("[UserData] loaded the last good copy " + backup.string());
    TransformDataStyle();
    return {FileLoad::Loaded, {}};
  }
  if (copy == Status::Invalid) MoveAside(backup);
  return {FileLoad::New, {}};
}

void UserData::TransformDataStyle() {
  if (m_.items.empty()) return;
  // Older builds kept the first-own flags of three boosters as preferences keyed by user id + name.
  constexpr std::array<ItemType, 3> kLockPrefs = {ItemType::PRE_BONUS, ItemType::MULTI_HINT, ItemType::POINT_HINT};
  engine::Prefs* prefs = engine::Engine::TryCurrent() ? &engine::Engine::Current().GetPrefs() : nullptr;
  for (const auto& [type, count] : m_.items) {
    ItemInfo& info = GetItemInfo(type);
    info.Count = count;
    if (prefs && std::find(kLockPrefs.begin(), kLockPrefs.end(), type) != kLockPrefs.end()) {
      std::string key = uid + ItemTypeName(type);
      info.LockStatus = prefs->GetInt(key, 0) != 0;
      prefs->DeleteKey(key);
    }
  }
  m_.items.clear();
  MarkDirty();
}
