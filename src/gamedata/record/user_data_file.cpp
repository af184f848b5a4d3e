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

bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

void MoveAside(const std::filesystem::path& path) {
  std::filesystem::path aside = engine::fileio::MoveAside(path, kAsideSuffix);
  if (!aside.empty()) engine::Log::Warning("[UserData] unreadable save kept as " + aside.string());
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

std::optional<engine::Json> UserData::Save(const engine::Json* data) {
  try {
    engine::Json node = data ? *data : engine::Json::object();
    KivSerialization::ObjectToJSON(m_, node);
    return node;
  } catch (const std::exception& e) {
    engine::Log::Error("ToJSON failed " + std::string(e.what()) + " ");
    return std::nullopt;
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
  if (env_.features) {
    env_.features->ParseIAP(*this);
    env_.features->PraseDailyRecords(*this);
  }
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
  std::optional<engine::Json> built = tree ? std::optional<engine::Json>(*tree) : ToJSON();
  if (!built) return false;
  std::filesystem::path file = UserDataFileName();
  std::weak_ptr<bool> alive = alive_;
  save_file_writer::SubmitScrambled(engine::Engine::Current().GetFileWriter(), file, std::move(*built),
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

bool UserData::LoadFile(const std::filesystem::path& path) {
  std::optional<engine::Json> tree = VFileUtil::ReadJSON(path, true);
  skippedOnLoad_ = false;
  skipBadParts_ = true;
  const bool read = tree && FromJSON(&*tree);
  skipBadParts_ = false;
  if (!read) return false;
  // Something was left out: the original stays beside the new file, as it was.
  if (skippedOnLoad_) {
    std::filesystem::path aside = engine::fileio::CopyAside(path, kAsideSuffix);
    if (!aside.empty()) engine::Log::Warning("[UserData] parts of " + path.string() + " skipped; original kept as " + aside.string());
  }
  return true;
}

bool UserData::LoadFromFile() {
  std::filesystem::path file = UserDataFileName();
  std::filesystem::path backup = save_file_writer::BackupPath(file);
  bool unreadable = false;
  if (IsFile(file)) {
    if (LoadFile(file)) {
      TransformDataStyle();
      return true;
    }
    unreadable = true;
  }
  bool restored = IsFile(backup) && LoadFile(backup);
  // Whatever happens next writes a new file: the unreadable one goes aside first.
  if (unreadable) MoveAside(file);
  if (restored) {
    engine::Log::Warning("[UserData] loaded the last good copy " + backup.string());
    TransformDataStyle();
    return true;
  }
  if (IsFile(backup)) MoveAside(backup);
  return false;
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
