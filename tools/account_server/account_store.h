// The account server's model: accounts keyed by their credentials (a device id, a social token), one
// cloud save per account, mailboxes, and sessions. Session tokens are kept only as their SHA-256, so the
// state file never holds one. The state is one JSON file, owner-only (0600), always replaced whole;
// every change is written at once, and a change made by another process (the `link` and `touch`
// commands) is read before the next request.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace account_server {

using Json = nlohmann::ordered_json;

class AccountStore {
 public:
  // An empty path keeps the state in memory only.
  explicit AccountStore(std::filesystem::path stateFile = {});

  // Login: the account of a credential ("Device" with its device id, or a social type and token); an
  // unknown credential makes a new account without a file. A social login also points its device at
  // the account, so a later device login reaches the same one. Gives the account id and a new session.
  struct Session {
    std::string accountId;
    std::string token;
  };
  Session Login(const Json& credential);
  // The account of a session token, or none.
  std::optional<std::string> AccountOfSession(std::string_view token);

  // Binding: a free social credential joins the account (empty answer); one held by another account
  // gives that account's id.
  std::optional<std::string> Bind(const std::string& accountId, const Json& credential);

  // Saving: taken when its "ver_map" is at least the stored one's for every device the stored one lists.
  bool SaveFile(const std::string& accountId, const Json& file);
  std::optional<Json> File(const std::string& accountId);

  // Mail
  void SendMail(const std::string& to, const Json& content);
  Json UnreadMails(const std::string& accountId);
  void ReadMails(const std::string& accountId, const Json& ids);

  // Tool commands
  // One line per account: id, devices, socials, save counters; never a device id or a token.
  std::string Describe();
  bool LinkDevice(const std::string& deviceId, const std::string& accountId);
  // Another device's change: its counter in the account's file rises by one.
  bool Touch(const std::string& accountId);
  bool HasAccount(const std::string& accountId);

  static constexpr std::string_view kOtherDevice = "another-device";

 private:
  void Reload();  // when the file changed on disk
  void Store();
  std::string NewId();
  static std::string CredentialKey(const Json& credential);
  static std::string Hash(std::string_view token);

  std::filesystem::path file_;
  std::filesystem::file_time_type seen_{};
  std::mutex mutex_;
  Json state_;
};

}  // namespace account_server
