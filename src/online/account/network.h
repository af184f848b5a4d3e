// KivSDK::Network: the account server's login, binding and save calls, and the session token they
// share. Each callback runs exactly once, on the main thread, never inside the call. Failures come
// back as values: NetworkError when the transfer failed, ClientInternal when the reply is unreadable.
// The session token lives in memory only, for the life of the run, and goes only to https bases
// (plain http only to a loopback host); no log line carries it, a body, or the device id.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "gamedata/record/account_network.h"
#include "gamedata/record/account_save_file.h"
#include "gamedata/service_events.h"

namespace KivSDK {

class HttpRequest;

struct LoginResult {
  AccountErrorCode error = AccountErrorCode::ClientInternal;
  std::optional<engine::Json> resp;  // the whole reply, none when it could not be read
};

class Network final : public ISaveNetwork {
 public:
  static constexpr int DEFAULT_TIMEOUT = 60;
  static constexpr std::string_view MAIN_DATA_ID = "1";
  static constexpr std::string_view kLoginPath = "/v2/login/login";
  static constexpr std::string_view kBindPath = "/v2/account/bind_credential";
  static constexpr std::string_view kSavePath = "/v2/file/save_file";

  using LoginCallback = std::function<void(LoginResult result)>;
  using BindCallback = std::function<void(AccountErrorCode code, const engine::Json* reply, CredentialType type)>;

  // The current run's network.
  static Network& Get();

  // Calls
  void Login(CredentialType credentialType, const std::string& token, LoginCallback callback);
  void BindSocialUser(CredentialType type, const std::string& token, BindCallback callback);
  // Uploads the record and returns at once the very object the upload carries (none when the record
  // could not be written; then nothing is sent and the callback does not run).
  std::optional<engine::Json> Save(AccountSaveFile& file, SaveCallback callback);
  void Save(const engine::Json& file, SaveCallback callback) override;
  // A prepared body.
  void SaveRoot(const engine::Json& root, SaveCallback callback);

  // Credentials: "type", the token member, then "device_id".
  static engine::Json CreateCredential(CredentialType credentialType, const std::string& content);
  static std::string DeviceId();

  // Session
  // The sending hook: "authorization: bearer <token>" when a token is known and the address may carry it.
  static void SetSessionToken(HttpRequest& request);
  const std::string& SessionToken() const { return sessionToken_; }
  void SetSessionToken(std::string token) { sessionToken_ = std::move(token); }
  // https, or plain http to a loopback host.
  static bool MayCarryToken(std::string_view url);

  // Reading replies (also what the tests drive)
  static LoginResult ReadLoginReply(bool ok, const std::string& text, std::string* token);
  // `what` names the call in the log line ("bind social", "save file").
  static std::pair<AccountErrorCode, std::optional<engine::Json>> ReadReply(bool ok, const std::string& text,
                                                                            std::string_view what);

 private:
  void Post(std::string_view path, const engine::Json& body, bool withSession,
            std::function<void(bool ok, const std::string& text)> done);

  std::string sessionToken_;
};

}  // namespace KivSDK
