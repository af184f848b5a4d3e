// KivSDK::HttpClient: starts every web request of the game as a routine of its own and returns at
// once; each result comes to the callback exactly once, on the main thread, never during the call.
// There is no queue, retry or cancellation. HttpClientSeam lends it to the clock's heartbeat.
#pragma once

#include <functional>
#include <string>

#include "foundation/clock/http_client.h"
#include "foundation/core/singleton.h"
#include "online/http_request.h"

namespace KivSDK {

class HttpClient : public Singleton<HttpClient> {
 public:
  void MakeHTTPRequest(const std::string& url, const std::string& param, HttpRequest::ResultCallback onRequestResult,
                       int timeout = 60, const std::string& httpVerb = "POST");
  // `onSendRequest` runs first, synchronously, so the caller can add headers.
  void MakeHTTPRequest(const std::string& url, const std::string& param,
                       const std::function<void(HttpRequest&)>& onSendRequest,
                       HttpRequest::ResultCallback onRequestResult, int timeout = 60,
                       const std::string& httpVerb = "POST");
};

class HttpClientSeam final : public IHttpClient {
 public:
  void MakeHTTPRequest(const std::string& address, const std::string& body, Callback callback,
                       double timeoutSeconds) override;
};

}  // namespace KivSDK
