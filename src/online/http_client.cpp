#include "online/http_client.h"

#include "online/log_redaction.h"

namespace KivSDK {

void HttpClient::MakeHTTPRequest(const std::string& url, const std::string& param,
                                 HttpRequest::ResultCallback onRequestResult, int timeout,
                                 const std::string& httpVerb) {
  MakeHTTPRequest(url, param, nullptr, std::move(onRequestResult), timeout, httpVerb);
}

void HttpClient::MakeHTTPRequest(const std::string& url, const std::string& param,
                                 const std::function<void(HttpRequest&)>& onSendRequest,
                                 HttpRequest::ResultCallback onRequestResult, int timeout,
                                 const std::string& httpVerb) {
  auto request = std::make_shared<HttpRequest>();
  request->url = url;
  request->param = param;
  request->timeout = timeout;
  request->httpVerb = httpVerb;
  request->OnRequestResult = std::move(onRequestResult);
  if (onSendRequest) onSendRequest(*request);
  StartRoutine(HttpRequest::DoRequest(std::move(request)).Named("HttpRequest " + RedactForLog(url)));
}

void HttpClientSeam::MakeHTTPRequest(const std::string& address, const std::string& body, Callback callback,
                                     double timeoutSeconds) {
  HttpClient* client = HttpClient::Instance();
  if (!client) return;
  client->MakeHTTPRequest(
      address, body,
      [callback](bool ok, const std::string& text, HttpRequest&) {
        if (callback) callback(ok, text);
      },
      static_cast<int>(timeoutSeconds));
}

}  // namespace KivSDK
