// The saved members of the player record, in the order they stand in the file's "data" object
// (the one property first, then the fields in declaration order), and the members derived from them.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "gamedata/record/user_data_types.h"

struct UserDataMembers {
  using DailyRewardData = user_data_types::DailyRewardData;

  // Read and written through the property so that a read record is owned by the live one.
  DailyRewardData dailyRewrd;
  DailyRewardData GetDailyRewrd() const { return dailyRewrd; }
  void SetDailyRewrd(DailyRewardData value) { dailyRewrd = value; }

  std::string socialId;
  std::string socialName;
  std::string socialPic;
  std::string referer;
  bool refererRwdSended = false;
  bool socialBindRwdCollected = false;
  int level = 1;
  int groupId = 0;
  int score = 0;
  int64_t createTime = 0;
  std::vector<user_data_types::IAPRecord> iaps;
  int packHint = 0;
  std::map<int, user_data_types::PackInfo> packs;
  std::map<ItemType, int64_t> items;  // legacy counts: empty once migrated
  std::map<std::string, user_data_types::ActivityData> activityDatas;
  std::map<std::string, bool> introdatas;
  std::map<int, int64_t> sectionCompleteTimestamp;  // 100-ns ticks of local date and time
  std::string userName;
  std::vector<int> sectionReward;
  int feedTimes = 0;
  int64_t nextFeedTime = 0;
  int64_t nextFeedSupriseTime = 0;
  bool beginnerBox = false;
  int iapChecker = 0;
  float purcharseAccumulation = 0;
  int videoMission = 0;
  std::string dailyRecords;
  std::string dailyTicketRecords;
  int dailyOpenDay = 0;
  int dailyFirstPlayDay = 0;
  std::string untakeRewardsRecord;
  std::map<ItemType, user_data_types::ItemInfo> itemInfos;
  int decorChapter = 1;
  std::map<int, bool> decorationRewrad;  // present: unlocked; true: reward taken
  int64_t decorationTimeStamp = 0;
  std::vector<std::string> paidMails;  // referral mails already paid, newest last

  static auto VSDMembers() {
    using namespace KivSerialization;
    using M = UserDataMembers;
    return std::tuple{
        Property("DailyRewrd", &M::GetDailyRewrd, &M::SetDailyRewrd),
        Field("socialId", &M::socialId),
        Field("socialName", &M::socialName),
        Field("socialPic", &M::socialPic),
        Field("referer", &M::referer),
        Field("refererRwdSended", &M::refererRwdSended),
        Field("socialBindRwdCollected", &M::socialBindRwdCollected),
        Field("level", &M::level),
        Field("groupId", &M::groupId),
        Field("score", &M::score),
        Field("createTime", &M::createTime),
        Field("iaps", &M::iaps),
        Field("packHint", &M::packHint),
        Field("packs", &M::packs),
        Field("items", &M::items, VSD{.NoSerialize = true}),
        Field("activityDatas", &M::activityDatas),
        Field("introdatas", &M::introdatas),
        Field("sectionCompleteTimestamp", &M::sectionCompleteTimestamp),
        Field("userName", &M::userName),
        Field("sectionReward", &M::sectionReward),
        Field("feedTimes", &M::feedTimes),
        Field("nextFeedTime", &M::nextFeedTime),
        Field("nextFeedSupriseTime", &M::nextFeedSupriseTime),
        Field("beginnerBox", &M::beginnerBox, VSD{.key = "_beginnerBox"}),
        Field("iapChecker", &M::iapChecker),
        Field("purcharseAccumulation", &M::purcharseAccumulation),
        Field("videoMission", &M::videoMission),
        Field("dailyRecords", &M::dailyRecords),
        Field("dailyTicketRecords", &M::dailyTicketRecords),
        Field("dailyOpenDay", &M::dailyOpenDay),
        Field("dailyFirstPlayDay", &M::dailyFirstPlayDay),
        Field("untakeRewardsRecord", &M::untakeRewardsRecord),
        Field("itemInfos", &M::itemInfos, VSD{.key = "_itemInfos"}),
        Field("decorChapter", &M::decorChapter),
        Field("decorationRewrad", &M::decorationRewrad),
        Field("decorationTimeStamp", &M::decorationTimeStamp),
        Field("paid_mails", &M::paidMails),
    };
  }
};

// Rebuilt after every load by the shop's hooks and the daily challenge's reader; never saved.
struct UserDataDerived {
  bool noAd = false;
  std::map<int, int> purchasedCount;  // by pack id
  std::optional<user_data_types::IAPRecord> lastIAP;
  int dearestIapId = -1;  // the dearest iap_store row that is no pack; -1: none
  bool ActivedBeginner = false;
  bool ActivedFreeLoop = false;
  bool ActivedNormal = false;
  // The daily challenge's, rebuilt from its three texts (user_data_daily.cpp).
  std::set<int> passedDays;
  std::vector<int> boughtTickets;  // in the order bought: the newest ticket last
  struct UntakeDailyReward {
    std::chrono::local_days date{};  // the day whose pass reached the threshold
    int rewardIndex = 0;             // 0..3
    int passedCount = 0;             // the month's count then, equal to the threshold
    bool operator==(const UntakeDailyReward&) const = default;
  };
  std::deque<UntakeDailyReward> untakenRewards;  // oldest first
};
