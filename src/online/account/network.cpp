#include "online/account/network.h"

#include "device/platform_utils.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/context/game_context.h"
#include "foundation/persist/json_text.h"
#include "online/http_client.h"
#include "online/log_redaction.h"

namespace KivSDK {

namespace {

// Where a reply failed to read, by what was wrong only: its text may carry anything.
std::optional<std::string> ErrCodeText(const engine::Json& reply) {
  auto it = reply.find("err_code");
  if (it == reply.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool IsLoopbackHost(std::string_view rest) {
  for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"})
    if (rest.starts_with(host) && (rest.size() == host.size() || rest[host.size()] == ':' || rest[host.size()] == '/'))
      return true;
  return false;
}

}  // namespace

Network& Network::Get() { return GameContext::Current().Get<Network>(); }

std::string Network::DeviceId() { return VPlatformUtils::Instance().GetUUID(); }

engine::Json Network::CreateCredential(CredentialType credentialType, const std::string& content) {
  engine::Json credential = engine::Json::object();
  auto withToken = [&](const char* type, const char* member) {
    credential["type"] = type;
    credential[member] = content;
    credential["device_id"] = DeviceId();
  };
  switch (credentialType) {
    case CredentialType::DEVICE:
      credential["type"] = "Device";
      credential["device_id"] = content;
      break;
    case CredentialType::FACEBOOK: withToken("Facebook", "facebook_token"); break;
    case CredentialType::FRIEBASE: withToken("Firebase", "firebase_id_token"); break;
    case CredentialType::WECHAT: withToken("WeChat", "wx_code"); break;
    case CredentialType::APPLE: withToken("AppleSignIn", "apple_identity_token"); break;
    default: credential["device_id"] = DeviceId(); break;
  }
  return credential;
}

bool Network::MayCarryToken(std::string_view url) {
  if (url.starts_with("https://")) return true;
  return url.starts_with("http://") && IsLoopbackHost(url.substr(7));
}

void Network::SetSessionToken(HttpRequest& request) {
  const std::string& token = Get().sessionToken_;
  if (token.empty()) return;
  if (!MayCarryToken(request.url)) {
    engine::Log::Warning("[Network] no session token to a base that is not https: " + LogSafe(request.url));
    return;
  }
  request.SetHeader("authorization", "bearer " + token);
}

void Network::Post(std::string_view path, const engine::Json& body, bool withSession,
                   std::function<void(bool ok, const std::string& text)> done) {
  const std::string base = GameContext::Current().Project().AccountServer;
  // Every callback runs once and never inside the call, with or without a server.
  HttpClient* client = HttpClient::Instance();
  // Without a server (the settings name none) the call fails at once, as an unreachable one would.
  if (!client || base.empty()) {
    engine::Log::Warning(std::string("[Network] ") + (client ? "no account server" : "no HTTP client") + ": " +
                         std::string(path) + " not sent");
    engine::Engine::Current().Post([done = std::move(done)] { done(false, "no account server"); });
    return;
  }
  std::function<void(HttpRequest&)> hook;
  if (withSession) hook = [](HttpRequest& request) { SetSessionToken(request); };
  auto answer = [done = std::move(done)](bool ok, const std::string& text, HttpRequest&) { done(ok, text); };
  client->MakeHTTPRequest(base + std::string(path), JsonText::Print(body), hook,
                          std::move(answer), DEFAULT_TIMEOUT);
}

// --- login -------------------------------------------------------------------------------------

void Network::Login(CredentialType credentialType, const std::string& token, LoginCallback callback) {
  const ProjectInfo& project = GameContext::Current().Project();
  engine::Json body = engine::Json::object();
  body["project_id"] = project.ProjectId;
  body["credential"] = CreateCredential(credentialType, token);
  body["file_data_id"] = MAIN_DATA_ID;
  engine::Json audit = engine::Json::object();
  audit["enable"] = true;
  audit["channel"] = "ch_" + project.Channel;
  audit["version"] = project.Version;
  body["audit"] = std::move(audit);
  Post(kLoginPath, body, false, [callback = std::move(callback)](bool ok, const std::string& text) {
    std::string token;
    LoginResult result = ReadLoginReply(ok, text, &token);
    if (!token.empty()) Get().sessionToken_ = std::move(token);
    if (callback) callback(std::move(result));
  });
}

LoginResult Network::ReadLoginReply(bool ok, const std::string& text, std::string* token) {
  if (!ok) return {AccountErrorCode::NetworkError, std::nullopt};
  std::optional<engine::Json> reply = JsonText::Parse(text);
  auto fail = [](std::string_view why) {
    engine::Log::Error("Account parse login data failed " + std::string(why) + " ");
    return LoginResult{AccountErrorCode::ClientInternal, std::nullopt};
  };
  if (!reply || !reply->is_object()) return fail("the reply is not a JSON object");
  std::optional<std::string> name = ErrCodeText(*reply);
  if (!name || name->empty()) return fail("no err_code");
  std::optional<AccountErrorCode> code = ParseAccountErrorCode(*name);
  if (!code) return fail("unknown err_code " + LogSafe(*name));
  if (auto it = reply->find("session_token"); it != reply->end() && it->is_string() && token)
    *token = it->get<std::string>();
  return {*code, std::move(reply)};
}

// --- bind and save -----------------------------------------------------------------------------

std::pair<AccountErrorCode, std::optional<engine::Json>> Network::ReadReply(bool ok, const std::string& text,
                                                                            std::string_view what) {
  if (!ok) return {AccountErrorCode::NetworkError, std::nullopt};
  std::optional<engine::Json> reply = JsonText::Parse(text);
  if (!reply || !reply->is_object()) return {AccountErrorCode::ClientInternal, std::nullopt};
  std::optional<std::string> name = ErrCodeText(*reply);
  if (!name || name->empty()) return {AccountErrorCode::ClientInternal, std::nullopt};
  std::optional<AccountErrorCode> code = ParseAccountErrorCode(*name);
  if (!code) {
    engine::Log::Error("Account " + std::string(what) + " failed unknown err_code " + LogSafe(*name) + " ");
    return {AccountErrorCode::ClientInternal, std::nullopt};
  }
  return {*code, std::move(reply)};
}

void Network::BindSocialUser(CredentialType type, const std::string& token, BindCallback callback) {
  engine::Json body = engine::Json::object();
  body["file_data_id"] = MAIN_DATA_ID;
  body["credential"] = CreateCredential(type, token);
  Post(kBindPath, body, true, [type, callback = std::move(callback)](bool ok, const std::string& text) {
    auto [code, reply] = ReadReply(ok, text, "bind social");
    if (callback) callback(code, reply ? &*reply : nullptr, type);
  });
}

std::optional<engine::Json> Network::Save(AccountSaveFile& file, SaveCallback callback) {
  std::optional<engine::Json> tree = file.ToJSON();
  if (!tree) return std::nullopt;
  Save(*tree, std::move(callback));
  return tree;
}

void Network::Save(const engine::Json& file, SaveCallback callback) {
  engine::Json root = engine::Json::object();
  root["project_id"] = GameContext::Current().Project().ProjectId;
  root["files"] = engine::Json::array({file});
  SaveRoot(root, std::move(callback));
}

void Network::SaveRoot(const engine::Json& root, SaveCallback callback) {
  Post(kSavePath, root, true, [callback = std::move(callback)](bool ok, const std::string& text) {
    auto [code, reply] = ReadReply(ok, text, "save file");
    if (callback) callback(code, reply ? &*reply : nullptr);
  });
}

}  // namespace KivSDK
