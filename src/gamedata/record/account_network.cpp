/*
 * Translates account result codes to names and back through one table. Both directions scan it in
 * order, so a new enum member needs an entry here to be named or parsed.
 */
#include "gamedata/record/account_network.h"

#include <array>
#include <charconv>
#include <utility>

namespace KivSDK {

namespace {

using enum AccountErrorCode;

// The size must equal the number of entries. A larger one would leave entries of None with an
// empty name, and empty text would then parse as None. The spellings are what incoming text is
// compared with, so changing one, such as "SaveVerionConflict", changes what is accepted.
constexpr std::array<std::pair<AccountErrorCode, std::string_view>, 37> kNames = {{
    {None, "None"}, {UnknownProject, "UnknownProject"}, {InvalidConfig, "InvalidConfig"},
    {LoginFailed, "LoginFailed"}, {UnsupportMethod, "UnsupportMethod"},
    {FacebookVerifyFailed, "FacebookVerifyFailed"}, {FacebookAlreadyBind, "FacebookAlreadyBind"},
    {SaveVerionConflict, "SaveVerionConflict"}, {InvalidToken, "InvalidToken"},
    {AlreadyBeenFriend, "AlreadyBeenFriend"}, {LineVerifyFailed, "LineVerifyFailed"},
    {LineAlreadyBind, "LineAlreadyBind"}, {RankHasReward, "RankHasReward"}, {RankNotIn, "RankNotIn"},
    {RedisError, "RedisError"}, {MongoError, "MongoError"}, {TryAgain, "TryAgain"},
    {ActivityNotEnd, "ActivityNotEnd"}, {ActivityNotOpen, "ActivityNotOpen"}, {Timeout, "Timeout"},
    {RankUpdateNotNeed, "RankUpdateNotNeed"}, {AppleSignInVerifyFailed, "AppleSignInVerifyFailed"},
    {AppleSignInAlreadyBind, "AppleSignInAlreadyBind"}, {CodeAuthVerifyFailed, "CodeAuthVerifyFailed"},
    {CodeAuthAlreadyBind, "CodeAuthAlreadyBind"}, {ParamsError, "ParamsError"}, {OK, "OK"},
    {GeneralError, "GeneralError"}, {Forbid, "Forbid"}, {RedeemIllegal, "RedeemIllegal"},
    {RedeemInvalid, "RedeemInvalid"}, {RedeemOverdue, "RedeemOverdue"}, {RedeemMatchFail, "RedeemMatchFail"},
    {RedeemOtherUsed, "RedeemOtherUsed"}, {RedeemSelfUsed, "RedeemSelfUsed"},
    {ClientInternal, "ClientInternal"}, {NetworkError, "NetworkError"},
}};

}  // namespace

std::string_view AccountErrorCodeName(AccountErrorCode code) {
  for (const auto& [member, name] : kNames)
    if (member == code) return name;
  return "Unknown";
}

std::optional<AccountErrorCode> ParseAccountErrorCode(std::string_view text) {
  for (const auto& [member, name] : kNames)
    if (name == text) return member;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // The whole text must be a number that fits an int: "7x", " 7" and "+7" are refused.
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  // A number counts only if the table has it: "7" gives SaveVerionConflict, while "9" falls in a
  // gap of the enum and gives nullopt.
  for (const auto& [member, name] : kNames)
    if (static_cast<int>(member) == value) return member;
  return std::nullopt;
}

}  // namespace KivSDK
