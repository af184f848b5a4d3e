#include "online/http_request.h"

#include <algorithm>
#include <optional>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/digest.h"
#include "foundation/persist/json_text.h"
#include "foundation/toolbox/format.h"
#include "gamedata/tables/project_config.h"
#include "online/log_redaction.h"

namespace KivSDK {

using engine::Log;

namespace {

// What the class keeps for a run.
struct HttpRequestState final : engine::EngineService {
  explicit HttpRequestState(engine::Engine& engine) {
    std::optional<std::string> text = engine.GetResources().LoadText(HttpRequest::kFilterResource);
    if (!text) return;
    std::string error;
    std::optional<engine::Json> filter = JsonText::Parse(*text, &error);
    if (!filter) {
      Log::Warning("Parse http_filter.json failed " + error);
      return;
    }
    auto it = filter->is_object() ? filter->find("nonCheckSumDomain") : filter->end();
    if (filter->is_object() && it != filter->end() && it->is_array()) {
      for (const auto& host : *it)
        if (host.is_string()) nonCheckSumDomains.push_back(host.get<std::string>());
    }
  }
  std::vector<std::string> sendingUrls;
  std::vector<std::string> nonCheckSumDomains;
};

HttpRequestState& State() { return engine::Engine::Current().GetService<HttpRequestState>(); }

std::string SigningKey() { return ProjectConfig::GetProjectInfo().MD5SigingKey; }

std::string HostOf(std::string_view url) {
  const size_t scheme = url.find("://");
  std::string_view rest = scheme == std::string_view::npos ? url : url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  if (!rest.empty() && rest.front() == '[') return std::string(rest.substr(0, rest.find(']') + 1));
  return std::string(rest.substr(0, rest.find(':')));
}

std::string_view UrlWithoutQuery(std::string_view url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace

std::vector<std::string>& HttpRequest::SendingUrls() { return State().sendingUrls; }
const std::vector<std::string>& HttpRequest::NonCheckSumDomains() { return State().nonCheckSumDomains; }

void HttpRequest::AddNonCheckSumDomain(const std::string& url) {
  std::vector<std::string>& hosts = State().nonCheckSumDomains;
  const std::string host = HostOf(url);
  if (!host.empty() && std::find(hosts.begin(), hosts.end(), host) == hosts.end()) hosts.push_back(host);
}

void HttpRequest::OutputSendingUrl() {
  const auto& urls = SendingUrls();
  std::string text = "sending url:" + std::to_string(urls.size());
  for (size_t i = 0; i < urls.size(); ++i)
    text += "\nsending url " + std::to_string(i + 1) + ". " + LogSafe(urls[i]);
  Log::Info(text);
}

std::string HttpRequest::CheckSum(std::string_view text, std::string_view key) {
  std::string signedText(text);
  signedText += key;
  return engine::digest::Md5Hex(signedText);
}

bool HttpRequest::SetHeader(const std::string& name, const std::string& value) {
  for (const auto& [existing, _] : headers)
    if (existing == name) return false;
  headers.emplace_back(name, value);
  return true;
}

engine::HttpRequestSpec HttpRequest::CreateWebRequest() const {
  // Path and length only: bodies carry save files, device ids and tokens.
  Log::Info("WWW req: " + LogSafe(UrlWithoutQuery(url)) + " param:" + std::to_string(param.size()) + " bytes");
  engine::HttpRequestSpec call;
  call.url = url;
  call.method = httpVerb;
  call.timeoutSeconds = timeout;
  if (!param.empty()) {
    call.body = param;
    call.headers.emplace_back("Content-Type", std::string(kContentType));
  }
  if (const std::string key = SigningKey(); isSigned && !key.empty())
    call.headers.emplace_back(std::string(kCheckSumHeader), CheckSum(param, key));
  for (const auto& header : headers) call.headers.push_back(header);
  return call;
}

engine::Routine HttpRequest::DoRequest(std::shared_ptr<HttpRequest> request) {
  engine::HttpRequestSpec call = request->CreateWebRequest();
  auto reply = std::make_shared<std::optional<engine::HttpResult>>();
  SendingUrls().push_back(request->url);
  engine::Http::Get().Send(std::move(call), [reply](engine::HttpResult& r) { *reply = std::move(r); });
  engine::WaitUntil done([reply] { return reply->has_value(); });
  co_await done;
  request->Complete(**reply);
}

void HttpRequest::Complete(const engine::HttpResult& reply) {
  auto& urls = SendingUrls();
  if (auto it = std::find(urls.begin(), urls.end(), url); it != urls.end()) urls.erase(it);
  if (!reply.Succeeded()) {
    Log::Error(Format("WWW {0} err: {1} {2}", LogSafe(UrlWithoutQuery(url)), LogSafe(reply.error), reply.status));
    if (OnRequestResult) OnRequestResult(false, reply.error, *this);
    return;
  }
  if (!OnRequestResult) return;
  const std::string key = SigningKey();
  const auto& skip = NonCheckSumDomains();
  if (isSigned && !key.empty() && std::find(skip.begin(), skip.end(), HostOf(url)) == skip.end()) {
    const std::string expected = CheckSum(reply.body, key);
    const std::optional<std::string> given = reply.Header(kCheckSumHeader);
    if (!given || *given != expected) {
      Log::Error(Format("WWW {0} err: Illegal response. data:{1} bytes, head:{2}", LogSafe(UrlWithoutQuery(url)),
                        reply.body.size(), given ? "present" : "absent"));
      OnRequestResult(false, "check sum failed.", *this);
      return;
    }
  }
  Log::Info(Format("WWW {0} rsp: {1} {2} bytes", LogSafe(UrlWithoutQuery(url)), reply.status, reply.body.size()));
  OnRequestResult(true, reply.body, *this);
}

}  // namespace KivSDK
