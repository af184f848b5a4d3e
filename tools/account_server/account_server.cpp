/*
 * Answers the game's POST calls on loopback by passing every route through one shared wrapper. The
 * wrapper records the request, takes the path's armed fault, then either answers at once or parses
 * the body, runs the route's handler against the store and bends the reply on its way out.
 * `mutex_` guards only the counters, the last requests and the faults; the store locks itself.
 * Routes are registered before the listening thread starts, and that thread must be joined before
 * the server object goes away.
 */
#include "account_server.h"

#include <httplib.h>

#include <chrono>
#include <iostream>

namespace account_server {

namespace {

// The prefix must match exactly, in lower case with its space: "bearer abc" gives "abc". Anything
// else gives an empty string, which AccountOfSession answers with no account.
std::string Bearer(const httplib::Request& req) {
  const std::string value = req.get_header_value("authorization");
  constexpr std::string_view kPrefix = "bearer ";
  return value.starts_with(kPrefix) ? value.substr(kPrefix.size()) : std::string();
}

Json ErrCode(std::string_view name) { return Json{{"err_code", name}}; }

// The codes must match, letter for letter, those the real handlers send, so that an armed refusal
// looks like a genuine one.
std::string RefusalOf(const std::string& path) {
  if (path == "/v2/login/login") return "LoginFailed";
  if (path == "/v2/file/save_file") return "SaveVerionConflict";
  return "GeneralError";
}

}  // namespace

AccountServer::AccountServer(AccountStore& store, int port, std::function<void(const std::string&)> log)
    : store_(store), server_(std::make_unique<httplib::Server>()), log_(std::move(log)) {
  httplib::Server& s = *server_;
  s.set_payload_max_length(kMaxBody);
  using Handler = std::function<Json(const httplib::Request&, const Json& body)>;
  // Path and handler are captured by value because the registered lambda outlives the constructor;
  // `s` is used only while registering.
  auto route = [this, &s](const std::string& path, Handler handler) {
    s.Post(path, [this, path, handler](const httplib::Request& req, httplib::Response& res) {
      Fault fault;
      {
        // httplib runs requests on several threads. The lock ends with this block, so a slow
        // handler doesn't hold up Arm or Hits, and the local `fault` stays the same for the whole
        // request even if Clear runs meanwhile.
        std::lock_guard lock(mutex_);
        ++hits_[path];
        Seen& seen = last_[path];
        seen.body = req.body;
        // Without this the multimap would pile up the headers of every earlier request to the
        // path.
        seen.headers.clear();
        for (const auto& [name, value] : req.headers) seen.headers.emplace(name, value);
        fault = Take(path);
      }
      auto finish = [&](int status, const std::string& text) {
        Log("POST " + path + " " + std::to_string(status) + " req " + std::to_string(req.body.size()) + " bytes rsp " +
            std::to_string(text.size()) + " bytes");
      };
      // These faults answer before the handler runs, so the store stays as it was.
      switch (fault) {
        case Fault::Status500:
          res.status = 500;
          res.set_content(ErrCode("GeneralError").dump(), "application/json");
          return finish(500, res.body);
        case Fault::Redirect302:
          res.status = 302;
          res.set_header("Location", "/elsewhere");
          res.set_content(ErrCode("OK").dump(), "application/json");
          return finish(302, res.body);
        case Fault::NotJson:
          res.set_content("{\"err_code\": \"OK\"", "application/json");
          return finish(200, res.body);
        case Fault::Refuse:
          res.set_content(ErrCode(RefusalOf(path)).dump(), "application/json");
          return finish(200, res.body);
        case Fault::CutBody:
          // Promises 4096 bytes but sends 17 at offset 0. The next call comes with offset 17 and
          // returns false, which makes httplib drop the connection, so the client sees a short
          // body.
          res.set_content_provider(4096, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset == 0) sink.write("{\"err_code\":\"OK\",", 17);
            return offset == 0;
          });
          return finish(200, "(cut)");
        default: break;
      }
      // With exceptions off, broken JSON becomes a discarded value, which is not an object and so
      // ends in "ParamsError".
      Json body = Json::parse(req.body, nullptr, false);
      // An empty body is let through for calls that need none, such as the heartbeat. Login then
      // finds no "credential" and answers "ParamsError" itself.
      Json reply = body.is_object() || req.body.empty() ? handler(req, body) : ErrCode("ParamsError");
      // The handler has already run, so its changes stand: a login that loses its "session_token"
      // here has still opened a session in the store.
      switch (fault) {
        case Fault::NoErrCode: reply.erase("err_code"); break;
        case Fault::EmptyErrCode: reply["err_code"] = ""; break;
        case Fault::UnknownErrCode: reply["err_code"] = "NoSuchCode"; break;
        case Fault::NumeralErrCode:
          if (reply["err_code"] == "OK") reply["err_code"] = "200";
          break;
        case Fault::NoSessionToken: reply.erase("session_token"); break;
        case Fault::NoAccount: reply.erase("account"); break;
        default: break;
      }
      const std::string text = reply.dump();
      if (fault == Fault::AppliedThenCut) {
        // The text is copied into the lambda because httplib calls it after this handler has
        // returned. A 100-byte reply is announced as 164 bytes, 50 are sent, and the call at
        // offset 50 ends the connection.
        res.set_content_provider(text.size() + 64, "application/json",
                                 [text](size_t offset, size_t, httplib::DataSink& sink) {
                                   if (offset == 0) sink.write(text.data(), text.size() / 2);
                                   return offset == 0;
                                 });
        return finish(200, "(cut)");
      }
      res.set_content(text, "application/json");
      finish(200, text);
    });
  };
  auto session = [this](const httplib::Request& req) { return store_.AccountOfSession(Bearer(req)); };

  route("/v2/misc/heartbeat", [](const httplib::Request&, const Json&) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return Json{{"server_time", std::chrono::duration_cast<std::chrono::seconds>(now).count()}};
  });
  route("/v2/login/login", [this](const httplib::Request&, const Json& body) {
    // Only the shape is checked. An object without a usable device id or token still logs in, to a
    // new account each time.
    if (!body.contains("credential") || !body["credential"].is_object()) return ErrCode("ParamsError");
    AccountStore::Session s = store_.Login(body["credential"]);
    Json reply = ErrCode("OK");
    reply["session_token"] = s.token;
    reply["account"] = Json{{"id", s.accountId}};
    // A new account has no save, so its reply has no "file" member at all rather than a null one.
    if (std::optional<Json> file = store_.File(s.accountId)) reply["file"] = std::move(*file);
    reply["config_vals"] = Json{{"suggest_version", "10"}, {"min_version", "10"}, {"googleplay_url", ""},
                                {"firebaseName", ""}};
    reply["game_config"] = Json{{"min_client_ver", "10"}, {"curr_asset_ver", "129"}};
    reply["auto_audit_flag"] = false;
    return reply;
  });
  route("/v2/account/bind_credential", [this, session](const httplib::Request& req, const Json& body) {
    std::optional<std::string> account = session(req);
    if (!account) return ErrCode("InvalidToken");
    if (!body.contains("credential") || !body["credential"].is_object()) return ErrCode("ParamsError");
    // A value here means a conflict: nothing was bound, and the reply carries the holder's save
    // instead of the caller's.
    std::optional<std::string> holder = store_.Bind(*account, body["credential"]);
    if (!holder) return ErrCode("OK");
    const bool apple = body["credential"].value("type", "") == "AppleSignIn";
    Json reply = ErrCode(apple ? "AppleSignInAlreadyBind" : "FacebookAlreadyBind");
    if (std::optional<Json> file = store_.File(*holder)) reply["file"] = std::move(*file);
    return reply;
  });
  route("/v2/file/save_file", [this, session](const httplib::Request& req, const Json& body) {
    std::optional<std::string> account = session(req);
    if (!account) return ErrCode("InvalidToken");
    // The order matters: each test guards the next, since [] on a const object needs the key to
    // exist. Only the first entry of "files" is used.
    if (!body.contains("files") || !body["files"].is_array() || body["files"].empty() || !body["files"][0].is_object())
      return ErrCode("ParamsError");
    return ErrCode(store_.SaveFile(*account, body["files"][0]) ? "OK" : "SaveVerionConflict");
  });
  route("/v2/mail/get_new_mail", [this, session](const httplib::Request& req, const Json&) {
    std::optional<std::string> account = session(req);
    if (!account) return ErrCode("InvalidToken");
    Json reply = ErrCode("OK");
    reply["mails"] = store_.UnreadMails(*account);
    return reply;
  });
  route("/v2/mail/read_mail", [this, session](const httplib::Request& req, const Json& body) {
    std::optional<std::string> account = session(req);
    if (!account) return ErrCode("InvalidToken");
    // A missing "mail_ids" becomes an empty array, which marks nothing and still answers "OK".
    store_.ReadMails(*account, body.value("mail_ids", Json::array()));
    return ErrCode("OK");
  });
  route("/v2/mail/send_new_mail", [this, session](const httplib::Request& req, const Json& body) {
    if (!session(req)) return ErrCode("InvalidToken");
    if (!body.contains("to") || !body["to"].is_array() || !body.contains("mail")) return ErrCode("ParamsError");
    // Entries that aren't strings are skipped and SendMail drops unknown accounts, so "OK" doesn't
    // mean that every recipient got the mail.
    for (const Json& to : body["to"])
      if (to.is_string()) store_.SendMail(to.get<std::string>(), body["mail"]);
    return ErrCode("OK");
  });

  // Binding happens here, not on the thread, so Port and Url are valid once the constructor
  // returns. Either way of binding leaves -1 on failure, and then no thread is started.
  port_ = port == 0 ? s.bind_to_any_port("127.0.0.1") : (s.bind_to_port("127.0.0.1", port) ? port : -1);
  if (port_ > 0) thread_ = std::thread([this] { server_->listen_after_bind(); });
  else Log("could not listen on 127.0.0.1:" + std::to_string(port));
}

AccountServer::~AccountServer() { Stop(); }

// Stopping comes first because it makes listen_after_bind return; joining before that would wait
// forever. A second call, such as the destructor's after an explicit Stop, finds nothing left to
// join.
void AccountServer::Stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string AccountServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Replaces whatever was armed for the path, including its remaining count.
void AccountServer::Arm(const std::string& path, Fault fault, int times) {
  std::lock_guard lock(mutex_);
  faults_[path] = {fault, times};
}

void AccountServer::Clear() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

// The caller must hold `mutex_`. Armed with 2, the first request lowers the count to 1, the second
// reaches 0 and erases the entry, and the third gets None. A negative count never runs down. The
// fault is copied out first because erasing invalidates the iterator.
Fault AccountServer::Take(const std::string& path) {
  auto it = faults_.find(path);
  if (it == faults_.end()) return Fault::None;
  Fault fault = it->second.first;
  if (it->second.second > 0 && --it->second.second == 0) faults_.erase(it);
  return fault;
}

int AccountServer::Hits(const std::string& path) {
  std::lock_guard lock(mutex_);
  return hits_[path];
}

// Returns a copy, so the caller can read it after the lock is gone; a path not yet requested gives
// an empty one.
AccountServer::Seen AccountServer::Last(const std::string& path) {
  std::lock_guard lock(mutex_);
  return last_[path];
}

// Runs without the lock and from several request threads, so a supplied callback must cope with
// overlapping calls.
void AccountServer::Log(const std::string& line) {
  if (log_) log_(line);
  else std::cerr << "account_server: " << line << "\n";
}

}  // namespace account_server
