// UserData: the player's record, everything of their progress that survives a restart and travels
// to the account server. Subsystems read and change it through the operations below; the player-data
// logic turns its notifications into bus events and writes it back (user_data_logic.h).
// Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>
#include <string>
#include <string_view>

#include "foundation/persist/file_util.h"
#include "gamedata/record/account_save_file.h"
#include "gamedata/record/record_rules.h"
#include "gamedata/record/save_file_writer.h"
#include "gamedata/record/user_data_members.h"

class UserData : public KivSDK::MainUserDataBase {
 public:
  using ItemInfo = user_data_types::ItemInfo;
  using DailyRewardData = user_data_types::DailyRewardData;
  using IAPRecord = user_data_types::IAPRecord;
  using PackInfo = user_data_types::PackInfo;
  using ActivityData = user_data_types::ActivityData;

  static constexpr int PACK_HINT_NORMAL = 0;
  static constexpr int PACK_HINT_DOWN = 1;
  static constexpr int PACK_HINT_UP = 2;
  static constexpr char DAILY_RECORD_SEPARATOR = '|';

  explicit UserData(RecordEnvironment environment = {});

  // Record and file
  void Init() override;
  void GMClean();
  // The player save file: the persistent data folder + "/data".
  static std::filesystem::path UserDataFileName();
  // Writes `tree`, or the whole record when none is given, and waits for the writer thread; false when
  // nothing was written (the record could not be serialised, or the file not replaced).
  bool SaveToFile(const engine::Json* tree = nullptr);
  // The same without waiting: the tree is built now, the file is written on the engine's writer thread,
  // and `done` answers on the main thread whether it was replaced. False (and no answer) when the
  // record could not be serialised, or the save on disk could not be read at start.
  bool SaveToFileAsync(const engine::Json* tree, std::function<void(bool written)> done);
  // How the save file was found. Loaded: the player is not new. New: there was no save, or it and its
  // last good copy were read and found invalid (both are then kept aside as "data.corrupt"). Unreadable:
  // the disk would not give the save (or the copy it was to fall back on) even after retries; nothing was
  // moved, and this record then refuses to write over the file for the rest of its life.
  enum class FileLoad { Loaded, New, Unreadable };
  struct LoadResult {
    FileLoad status = FileLoad::New;
    std::string error;  // for Unreadable
    explicit operator bool() const { return status == FileLoad::Loaded; }
  };
  LoadResult LoadFromFile();
  void TransformDataStyle();

  // Items
  ItemInfo& GetItemInfo(ItemType type);
  int64_t GetItemCount(ItemType type) { return GetItemInfo(type).Count; }
  int64_t GetCoin() { return GetItemCount(ItemType::COIN); }
  void SetItemCount(ItemType type, int64_t count, std::string_view reason);
  void AddItem(ItemType type, int64_t count, std::string_view reason);
  void CostItem(ItemType type, int64_t count, std::string_view reason);
  bool GetItemHistoryStatus(ItemType type) { return GetItemInfo(type).LockStatus; }
  void SetItemHistoryStatus(ItemType type, int count);
  static ItemType GetItemTypeByName(std::string_view name);
  void DumpItem();

  // Level and score
  int Level();
  int GroupLevel() const { return (m_.level - 1) / 3 + 1; }
  int SafeLevel() const { return GetSafeLevelID(m_.level); }
  int GetSafeLevelID(int level) const;
  bool InMasterMode() const { return m_.level > MaxLevelID(); }
  void UnlockLevel(int level);
  void GMSetLevel(int level);
  int Score() const { return m_.score; }
  void SetScore(int score);

  // Social, names and flags
  const std::string& SocialId() const { return m_.socialId; }
  const std::string& SocialName() const { return m_.socialName; }
  const std::string& SocialPic() const { return m_.socialPic; }
  const std::string& Referer() const { return m_.referer; }
  // Empty text leaves these as they are.
  void SetSocialId(std::string_view id) { SetUnlessEmpty(m_.socialId, id); }
  void SetSocialName(std::string_view name) { SetUnlessEmpty(m_.socialName, name); }
  void SetSocialPic(std::string_view pic) { SetUnlessEmpty(m_.socialPic, pic); }
  void SetReferer(std::string_view referer) { SetUnlessEmpty(m_.referer, referer); }
  bool RefererRwdSended() const { return m_.refererRwdSended; }
  void SetRefererRwdSended(bool sent);
  bool FBBindRwdCollected() const { return m_.socialBindRwdCollected; }
  void SetFBBindRwdCollected(bool collected);
  const std::string& UserName() const { return m_.userName; }
  void SetUserName(std::string_view name);
  int64_t CreateTime() const { return m_.createTime; }
  int GroupId() const { return m_.groupId; }
  bool IsNoAd() const { return derived_.noAd; }
  void SwitchAdStatus();
  void SyncGroupId();

  // Sections, tutorial, decorations
  void SetSectionCompleteTimestamp(int sectionId, int64_t ticks) { m_.sectionCompleteTimestamp[sectionId] = ticks; }
  int64_t GetSectionCompleteTimestamp(int sectionId) const;
  bool IsSectionRewardTaken(int levelId) const;
  void SetSectionRewardTaken(int levelId);
  // Tutorial states by step id; an id not yet held is added as unfinished.
  bool GetIntroState(const std::string& id);
  void FinishIntro(const std::string& id);
  void ResetIntros();
  bool VerifyDecorChapter(int chapterId, bool modify, int& oldChapter);
  bool IsDecoUnlock(int id) const { return m_.decorationRewrad.contains(id); }
  bool IsDecoRewardTaken(int id) const;
  void TakeDecoReward(int id) { m_.decorationRewrad[id] = true; }
  int64_t GetDecoRewardTimeStamp() const { return m_.decorationTimeStamp; }
  int64_t GetDecoRewardCD() const;
  void ClearDecoRewardCD();

  // Activities and login reward
  ActivityData* GetActivityData(const std::string& name);
  ActivityData* TryGetActivityData(const std::string& name, const std::function<ActivityData()>& factory);
  void SaveActivityData() { MarkDirty(); }
  // The referral mails already paid, so a mail the server did not mark read is never paid twice.
  static constexpr size_t kPaidMailsKept = 200;
  const std::vector<std::string>& PaidMails() const { return m_.paidMails; }
  bool IsMailPaid(const std::string& id) const;
  void AddPaidMails(const std::vector<std::string>& ids);  // keeps the newest kPaidMailsKept
  const DailyRewardData& DailyRewrd() const { return m_.dailyRewrd; }
  DailyRewardData& DailyRewrd() { return m_.dailyRewrd; }
  void SetDailyRewrd(DailyRewardData data);

  // Members owned by the shop and the daily challenge (their hooks read and write these)
  UserDataMembers& Members() { return m_; }
  const UserDataMembers& Members() const { return m_; }
  UserDataDerived& Derived() { return derived_; }

  // Feeding timers, on the server-aligned clock; days are the device's local days
  // Opens feeding from the configured level, the first feed allowed at once; true once open.
  bool TryUnlockFeed();
  bool IsFeedUnlocked() const { return m_.nextFeedTime > 0; }
  // Seconds to the next feed: 10000 while locked, never below 0 nor above what 32 bits hold.
  int GetFeedCd() const;
  bool CanFeed() const { return GetFeedCd() <= 0; }
  // Feeds left before the wait to midnight.
  int GetFeedTimes() const;
  // A new day of the next allowed feed starts a new cycle.
  void RefreshFeedTimes();
  void FeedOnce();
  bool IsFeedSurprise() const { return m_.nextFeedSupriseTime < ServerTimestamp(); }
  void RefreshFeedSurpriseTime(bool isFirst);
  void DebugFeed();
  // The UTC second at which the local date `days` after that of `timestamp` begins (real seconds, so a
  // daylight-saving change in between moves it by the hour it really lasts).
  static int64_t LocalMidnightAfter(int64_t timestamp, int days);

  // Daily challenge (user_data_daily.cpp). Day ids count whole local calendar days from
  // DailyEpochStart (day 0; every earlier date is 0 too). "Today" is read anew from the device clock
  // at each use. Every change rebuilds its text at once and marks the record dirty.
  using UntakeDailyReward = UserDataDerived::UntakeDailyReward;
  static constexpr char SPLIT = DAILY_RECORD_SEPARATOR;
  static constexpr std::chrono::local_days DailyEpochStart{std::chrono::year(2019) / std::chrono::January / 1};
  // The largest day id kept: 9999-12-31.
  static constexpr int kMaxDayId = static_cast<int>(
      (std::chrono::local_days{std::chrono::year(9999) / std::chrono::December / 31} - DailyEpochStart).count());
  static int DateToDayId(std::chrono::local_seconds date);
  // Local midnight that starts the day; an id outside 0..kMaxDayId is taken at its nearest end.
  static std::chrono::local_seconds DayIdToDate(int dayId);
  static std::string DayIdToDateString(int dayId);  // "yyyy.M.d"
  static int DateToYearMonthNum(std::chrono::local_seconds date);
  // The device clock's current local date-time.
  std::chrono::local_seconds DailyChallengeNow() const;
  int TodayDayId() const { return DateToDayId(DailyChallengeNow()); }
  int DailyOpenDay() const { return m_.dailyOpenDay; }
  int DailyFirstPlayDay() const { return m_.dailyFirstPlayDay; }
  // Stored only while the field is 0.
  void SetDailyFirstPlayDay(int dayId);
  void PayDailyChallengeTicket(int dayId);
  void PayDailyChallengeTicket(std::chrono::local_seconds date) { PayDailyChallengeTicket(DateToDayId(date)); }
  bool HasDailyChallengeTicket(int dayId) const;
  bool HasDailyChallengeTicket(std::chrono::local_seconds date) const { return HasDailyChallengeTicket(DateToDayId(date)); }
  bool IsDailyChallengePassed(int dayId) const { return derived_.passedDays.contains(dayId); }
  bool IsDailyChallengePassed(std::chrono::local_seconds date) const { return IsDailyChallengePassed(DateToDayId(date)); }
  // A daily play cleared: the day passed, its ticket gone, the month reward it reached queued.
  void OnDailyChallengeFinished(int dayId);
  int GetPassedCountInYearMonth(std::chrono::local_seconds date) const;
  // The oldest untaken month reward, its coins added; none when the queue is empty or the entry is
  // stale or worthless (it leaves the queue all the same).
  std::optional<UntakeDailyReward> TakeDailyChallangeReward();
  // The newest ticket's day; with a date, the newest of that date's month.
  bool TryGetProcessingDailyGame(int& dayId) const;
  bool TryGetProcessingDailyGame(std::chrono::local_seconds yearMonth, int& dayId) const;
  // Between the open day's month and today's month, both included.
  bool IsVaildMonth(std::chrono::local_seconds month) const;
  // Debug: a negative id clears everything; else that day's pass and ticket.
  void GMDailyChallangeClear(int dayId);
  // Debug: the daily members as text lines, also written to the log.
  std::string DailyChallengeDump() const;
  const std::set<int>& DailyPassedDays() const { return derived_.passedDays; }
  const std::vector<int>& DailyTickets() const { return derived_.boughtTickets; }
  const std::deque<UntakeDailyReward>& UntakenDailyRewards() const { return derived_.untakenRewards; }
  // The month's threshold at an index (the fourth is 29 in a leap February); -1 without a row.
  int GetCoinStarByIndex(std::chrono::local_seconds date, int index) const;
  // The "daily_challenge" row of the date's month, or none.
  std::shared_ptr<const VTableDailyChallengeEntry> DailyMonthRow(std::chrono::local_seconds date) const;

  // Clocks of the environment
  int64_t ServerTimestamp() const;
  int64_t LocalTimestamp() const;

  // Notifications
  foundation::Signal<> OnDataLoaded;
  foundation::Signal<int> OnLevelChanged;
  foundation::Signal<ItemType, int64_t, int64_t, std::string_view> OnItemChanged;
  foundation::Signal<int> OnPackActived;

 protected:
  bool Save(engine::Json& into) override;
  bool Load(const engine::Json& data) override;
  void OnLoaded() override;

 private:
  int MaxLevelID() const;
  void SetUnlessEmpty(std::string& member, std::string_view value);
  void AfterLevelChange(int level);
  // Daily challenge
  void InitDailyChallenge();
  void PraseDailyRecords();
  void TryOpenDailyChallengeFunction();
  std::string DayIdText(const std::set<int>& ids) const;
  std::string DayIdText(const std::vector<int>& ids) const;
  void RebuildDailyTexts();
  void RebuildUntakenText();
  // One file of the save into the record, read again while the disk fails: Ok once the record took it,
  // Invalid when it was read but the record refused it.
  VFileUtil::JSONFile::Status LoadFile(const std::filesystem::path& path, std::string& error);
  // Logs the first of a run of failed writes, and the write that ends it.
  bool NoteWriteResult(const std::filesystem::path& file, const save_file_writer::Result& result);

  RecordEnvironment env_;
  UserDataMembers m_;
  UserDataDerived derived_;
  bool writeFailing_ = false;  // the last write failed and was logged
  bool fileUnreadable_ = false; // the save on disk could not be read: never replace it
  bool skipBadParts_ = false;   // Load skips what it cannot read (save files) instead of failing
  bool skippedOnLoad_ = false;  // the last Load left out a member or entry it could not read
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // answers of writes outliving the record
};
