// KivSDK::HttpRequest: one web request of the game, from its creation to the end of its callback.
// Headers go out in the order they were set, after the checksum header; a body is sent as
// "application/json; charset=UTF-8" and an empty one sends no content type. With the signing key set,
// a signed request (the account server's protocol) carries the MD5 signature of its body and its reply
// is checked, except from the hosts of "CommonConfigs/http_filter". Other servers (the dictionary) are
// never sent the signature: on an empty body it would be the digest of the key alone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/http.h"
#include "engine/routine/routine.h"

namespace KivSDK {

class HttpRequest {
 public:
  using ResultCallback = std::function<void(bool ok, const std::string& text, HttpRequest& request)>;
  static constexpr std::string_view kCheckSumHeader = "checksumflag";
  static constexpr std::string_view kContentType = "application/json; charset=UTF-8";
  static constexpr std::string_view kFilterResource = "CommonConfigs/http_filter";

  // False when the name was set before (a name goes out once).
  bool SetHeader(const std::string& name, const std::string& value);
  const std::string& Param() const { return param; }

  // The engine request: verb, body, checksum header and headers in order; logs "WWW req: ".
  engine::HttpRequestSpec CreateWebRequest() const;
  // The request's routine: sends, waits, and calls back once.
  static engine::Routine DoRequest(std::shared_ptr<HttpRequest> request);

  // The URLs in flight this run, one entry per running request.
  static std::vector<std::string>& SendingUrls();
  static void OutputSendingUrl();
  // Hosts whose replies are not checked, read once per run.
  static const std::vector<std::string>& NonCheckSumDomains();
  // Lets the plain replies of the host of `url` through for the rest of the run (outside services).
  static void AddNonCheckSumDomain(const std::string& url);
  // The 32 lower-case hex digits of MD5(text + key).
  static std::string CheckSum(std::string_view text, std::string_view key);

  std::string url;
  std::string param;
  std::string httpVerb = "POST";
  int timeout = 60;
  bool isSigned = true;
  std::vector<std::pair<std::string, std::string>> headers;
  ResultCallback OnRequestResult;

 private:
  void Complete(const engine::HttpResult& reply);
};

}  // namespace KivSDK
