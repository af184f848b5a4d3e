// The account server on 127.0.0.1 (cpp-httplib): login, binding, saving, the heartbeat and the three mail
// calls, over an AccountStore. Application errors answer status 200 with an "err_code"; a missing or
// unknown bearer answers "InvalidToken". A request body over 1 MiB is refused (413). One fault can be
// armed per path, for the tests and for a person trying the game's answers. Its log lines name the
// path, the status and the lengths: never a body, a token or a device id.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "account_store.h"

namespace httplib {
class Server;
}

namespace account_server {

enum class Fault {
  None,
  Status500,
  Redirect302,
  NotJson,
  NoErrCode,
  EmptyErrCode,
  UnknownErrCode,
  NumeralErrCode,  // "200" in place of "OK"
  NoSessionToken,
  NoAccount,
  CutBody,         // the headers promise more than is sent
  AppliedThenCut,  // the call takes effect, then the reply is cut (a lost reply)
  Refuse,          // "LoginFailed", "SaveVerionConflict" or "GeneralError" by the call
};

class AccountServer {
 public:
  static constexpr size_t kMaxBody = size_t{1} << 20;

  // Port 0 picks a free one. `log` gets each line (none: standard error).
  explicit AccountServer(AccountStore& store, int port = 0, std::function<void(const std::string&)> log = nullptr);
  ~AccountServer();
  std::string Url(const std::string& path = "") const;
  int Port() const { return port_; }

  // The fault stays armed for `times` requests to the path (-1: until cleared).
  void Arm(const std::string& path, Fault fault, int times = 1);
  void Clear();
  // Requests seen per path, and the headers and body of the last one (for tests).
  int Hits(const std::string& path);
  struct Seen {
    std::string body;
    std::multimap<std::string, std::string> headers;
  };
  Seen Last(const std::string& path);
  // Stops listening; later calls fail to connect, as with a server that went down.
  void Stop();

 private:
  Fault Take(const std::string& path);
  void Log(const std::string& line);

  AccountStore& store_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::function<void(const std::string&)> log_;
  std::mutex mutex_;
  std::map<std::string, std::pair<Fault, int>> faults_;
  std::map<std::string, int> hits_;
  std::map<std::string, Seen> last_;
};

}  // namespace account_server
