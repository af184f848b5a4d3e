// The account server's result codes and its save call as the save loop uses it. The online subsystem
// implements the call with its HTTP client (KivSDK::Network); tests give a fake. The callback runs once,
// on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/json.h"

namespace KivSDK {

// Sent by member name in "err_code"; the last two are the client's own.
enum class AccountErrorCode {
  None = 0,
  UnknownProject = 1,
  InvalidConfig = 2,
  LoginFailed = 3,
  UnsupportMethod = 4,
  FacebookVerifyFailed = 5,
  FacebookAlreadyBind = 6,
  SaveVerionConflict = 7,
  InvalidToken = 8,
  AlreadyBeenFriend = 10,
  LineVerifyFailed = 11,
  LineAlreadyBind = 12,
  RankHasReward = 13,
  RankNotIn = 14,
  RedisError = 15,
  MongoError = 16,
  TryAgain = 17,
  ActivityNotEnd = 18,
  ActivityNotOpen = 19,
  Timeout = 20,
  RankUpdateNotNeed = 21,
  AppleSignInVerifyFailed = 30,
  AppleSignInAlreadyBind = 31,
  CodeAuthVerifyFailed = 40,
  CodeAuthAlreadyBind = 41,
  ParamsError = 100,
  OK = 200,
  GeneralError = 1000,
  Forbid = 1001,
  RedeemIllegal = 1100,
  RedeemInvalid = 1101,
  RedeemOverdue = 1102,
  RedeemMatchFail = 1103,
  RedeemOtherUsed = 1104,
  RedeemSelfUsed = 1105,
  ClientInternal = 100000,
  NetworkError = 100001,
};

// The member's name; "Unknown" for a value that is no member.
std::string_view AccountErrorCodeName(AccountErrorCode code);
// A member by its exact name (case-sensitive), or a decimal numeral that is a member's value.
std::optional<AccountErrorCode> ParseAccountErrorCode(std::string_view text);

class ISaveNetwork {
 public:
  using SaveCallback = std::function<void(AccountErrorCode code, const engine::Json* reply)>;
  virtual ~ISaveNetwork() = default;
  // Uploads one save file object (the very object the caller writes to the local file).
  virtual void Save(const engine::Json& file, SaveCallback callback) = 0;
};

}  // namespace KivSDK
