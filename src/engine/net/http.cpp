/*
 * Checks requests, runs them on a worker thread and posts their results to the main thread. Send
 * wraps a request in a Job and queues it under mutex_; Run takes the queue, sets up a libcurl
 * handle for each job and drives them all together. While a transfer runs, libcurl calls OnHeader
 * and OnBody, which fill the result or note why the transfer must end. Finish turns that into one
 * outcome and posts the callback. The worker alone drives the multi handle; other threads only
 * wake it, until the destructor has joined the worker.
 */
#include "engine/net/http.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/core/log.h"
#include "engine/core/log_text.h"
#include "engine/net/curl_library.h"

namespace engine {

namespace {

// The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
// char can hold.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// For header lines this also drops the line ending that libcurl leaves on them.
std::string Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

bool IsLoopbackHost(std::string host) {
  host = Lower(std::move(host));
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  if (host.rfind("127.", 0) != 0) return false;
  return std::all_of(host.begin(), host.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
}

constexpr const char* kNoLibrary = "no HTTP library (libcurl) on this system";

}  // namespace

// Lowers only the wanted name, because OnHeader stores names in lower case already. When a header
// is repeated, the first one is returned.
std::optional<std::string> HttpResult::Header(std::string_view name) const {
  const std::string wanted = Lower(std::string(name));
  for (const auto& [key, value] : headers)
    if (key == wanted) return value;
  return std::nullopt;
}

// Splits the URL with libcurl's own parser, so the check sees the same host that the transfer will
// connect to. A null `why` is allowed; otherwise it is overwritten, with an empty text on success.
bool Http::IsAllowedUrl(std::string_view url, std::string* why) {
  const CurlLibrary* curl = CurlLibrary::Get();
  if (!curl) {
    if (why) *why = kNoLibrary;
    return false;
  }
  CURLU* u = curl->url();
  const bool parsed = curl->url_set(u, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK;
  char* scheme = nullptr;
  char* host = nullptr;
  if (parsed) {
    curl->url_get(u, CURLUPART_SCHEME, &scheme, 0);
    curl->url_get(u, CURLUPART_HOST, &host, 0);
  }
  // Copied now because the originals belong to libcurl and are freed just below.
  std::string s = scheme ? Lower(scheme) : "";
  std::string h = host ? host : "";
  curl->free(scheme);
  curl->free(host);
  curl->url_cleanup(u);
  std::string problem;
  if (!parsed || h.empty())
    problem = "not a URL";
  else if (s != "https" && !(s == "http" && IsLoopbackHost(h)))
    problem = "only https is allowed (plain http only to loopback)";
  if (why) *why = problem;
  return problem.empty();
}

namespace {

bool IsSuccessStatus(long status) { return status >= 200 && status < 300; }

std::string OverCap(size_t cap) { return "reply over " + std::to_string(cap) + " bytes"; }

// dlTotal is 0 while the size is unknown, and progress then stays as it was; 250 of 1000 bytes
// gives 0.25. A nonzero return would abort the transfer.
int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
  if (dlTotal > 0)
    static_cast<HttpTransfer*>(user)->SetProgress(static_cast<float>(dlNow) / static_cast<float>(dlTotal));
  return 0;
}

}  // namespace

// What one transfer needs, kept in one heap block. libcurl holds raw pointers to the job, its
// request body and errorBuffer, so the job must stay at one address and outlive its handle's time
// in the multi handle.
struct Http::Job {
  const CurlLibrary* curl = nullptr;
  HttpRequestSpec call;
  Callback onDone;
  std::shared_ptr<HttpTransfer> transfer;
  std::atomic<size_t>* clientBytes = nullptr;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::FILE* bodyFile = nullptr;
  HttpResult result;
  std::string fault;           // why the worker ended the transfer itself
  bool statusRefused = false;  // the status is known; a body with a status other than 2xx is not read
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Job() {
    CloseBodyFile();
    if (headerList) curl->slist_free_all(headerList);
    if (easy) curl->easy_cleanup(easy);
  }

  // fclose writes out buffered bytes, so a failed write may show only here; an earlier fault is
  // kept. Clearing the pointer lets both Finish and the destructor call this.
  void CloseBodyFile() {
    if (bodyFile && std::fclose(bodyFile) != 0 && fault.empty()) fault = "cannot write the reply to its file";
    bodyFile = nullptr;
  }

  long Status() const {
    long status = 0;
    curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
  }

  // Returning 0 for a non-empty chunk makes libcurl end the transfer with a write error;
  // statusRefused or fault then tells Finish the real reason.
  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& job = *static_cast<Job*>(user);
    const size_t bytes = size * count;
    if (!IsSuccessStatus(job.Status())) {
      job.statusRefused = true;
      return 0;
    }
    // bodyBytes never exceeds the cap, so the subtraction cannot wrap. With a cap of 100 and 90
    // bytes received, 10 more pass and 11 end the transfer.
    if (bytes > job.call.maxBodyBytes - job.result.bodyBytes) {
      job.fault = OverCap(job.call.maxBodyBytes);
      return 0;
    }
    if (!job.bodyFile) {
      job.result.body.append(data, bytes);
    } else if (std::fwrite(data, 1, bytes, job.bodyFile) != bytes) {
      job.fault = "cannot write the reply to its file";
      return 0;
    }
    job.result.bodyBytes += bytes;
    job.clientBytes->fetch_add(bytes);
    return bytes;
  }

  // Gets one whole header line per call. The length check applies only to 2xx replies, so a long
  // error page still ends as its HTTP status and not as a reply over the cap.
  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& job = *static_cast<Job*>(user);
    std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
      job.result.headers.clear();  // a new reply (after "100 Continue") starts over
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
      std::string name = Lower(Trim(line.substr(0, colon)));
      std::string value = Trim(line.substr(colon + 1));
      // A declared length over the cap is refused before a byte of the body is read.
      if (name == "content-length" && IsSuccessStatus(job.Status()) &&
          std::strtoull(value.c_str(), nullptr, 10) > job.call.maxBodyBytes) {
        job.fault = OverCap(job.call.maxBodyBytes);
        return 0;
      }
      job.result.headers.emplace_back(std::move(name), std::move(value));
    }
    return size * count;
  }
};

Http::Http(Engine& engine) : engine_(engine), curl_(CurlLibrary::Get()) {
  if (!curl_) return;
  multi_ = curl_->multi_init();
  // Like a browser: a few connections per host, kept open and reused; further transfers queue.
  curl_->multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
  worker_ = std::thread([this] { Run(); });
}

Http::~Http() {
  if (!curl_) return;
  // Set before the wakeup, so the woken worker finds it at its loop check. The multi handle is
  // freed after the join because the worker uses it until then.
  stop_.store(true);
  curl_->multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_->multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpTransfer> Http::Send(HttpRequestSpec call, Callback onDone) {
  auto job = std::make_unique<Job>();
  job->curl = curl_;
  job->transfer = std::make_shared<HttpTransfer>();
  job->call = std::move(call);
  job->onDone = std::move(onDone);
  job->clientBytes = &bytesReceived_;
  auto transfer = job->transfer;
  std::string why;
  // Counted before the URL check, since a refused request also goes through Finish, whose posted
  // call subtracts one.
  inFlight_.fetch_add(1);
  // Also false when libcurl is absent, so curl_ is not used further down in that case. The error
  // set here keeps Finish from asking curl_ for a text.
  if (!IsAllowedUrl(job->call.url, &why)) {
    // The query may carry a key; the engine does not know which, so it never logs one.
    const std::string& url = job->call.url;
    job->result.error = "refused " + LogQuote(MaskUrlPassword(url.substr(0, url.find_first_of("?#")))) + ": " + why;
    Log::Error("[Http] " + job->result.error);
    Finish(*job, CURLE_UNSUPPORTED_PROTOCOL);
    return transfer;
  }
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(job));
  }
  curl_->multi_wakeup(static_cast<CURLM*>(multi_));
  return transfer;
}

// Runs on the worker, or on the caller's thread for a refused URL. The order of the tests matters:
// a fault of our own outranks libcurl's code, and a refused status counts as a completed reply
// although libcurl reports a write error for it.
void Http::Finish(Job& job, int curlCode) {
  job.CloseBodyFile();
  HttpResult& r = job.result;
  if (!job.fault.empty()) {
    r.error = job.fault;
  } else if (curlCode == CURLE_OK || job.statusRefused) {
    r.transferOk = true;
    if (!IsSuccessStatus(r.status)) r.error = "HTTP " + std::to_string(r.status);
  } else if (r.error.empty()) {
    r.error = job.errorBuffer[0] ? job.errorBuffer : curl_->easy_strerror(static_cast<CURLcode>(curlCode));
  }
  job.transfer->progress_.store(1);
  // The callback and the result travel to the main thread; the transfer reads done only there.
  engine_.Post([this, transfer = job.transfer, onDone = std::move(job.onDone), result = std::move(r)]() mutable {
    // Done and the count are updated first, so the callback already sees its own transfer as
    // finished.
    transfer->done_.store(true);
    inFlight_.fetch_sub(1);
    if (onDone) onDone(result);
  });
}

void Http::Run() {
  const CurlLibrary& curl = *curl_;
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::map<CURL*, std::unique_ptr<Job>> running;
  while (!stop_.load()) {
    std::vector<std::unique_ptr<Job>> fresh;
    {
      // The lock covers only the swap, so Send does not wait while handles are set up.
      std::lock_guard lock(mutex_);
      fresh.swap(incoming_);
    }
    for (auto& job : fresh) {
      if (!job->call.bodyFile.empty() && !(job->bodyFile = std::fopen(job->call.bodyFile.c_str(), "wb"))) {
        job->fault = "cannot create the reply's file";
        Finish(*job, CURLE_WRITE_ERROR);
        continue;
      }
      CURL* easy = curl.easy_init();
      job->easy = easy;
      const HttpRequestSpec& s = job->call;
      curl.easy_setopt(easy, CURLOPT_URL, s.url.c_str());
      curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
      curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
      curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorBuffer);
      // libcurl reads 0 as no timeout, so 0.0004 seconds, which truncates to 0 ms, becomes 1 ms.
      curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(s.timeoutSeconds * 1000)));
      curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, Job::OnBody);
      curl.easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
      curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, Job::OnHeader);
      curl.easy_setopt(easy, CURLOPT_HEADERDATA, job.get());
      curl.easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
      curl.easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
      curl.easy_setopt(easy, CURLOPT_XFERINFODATA, job->transfer.get());
      if (s.method == "GET") {
        curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      } else {
        // Replaces only the verb: a PUT is set up like a POST and sent under its own name.
        if (s.method != "POST") curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, s.method.c_str());
        curl.easy_setopt(easy, CURLOPT_POST, 1L);
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
        // libcurl does not copy this body; it stays valid because the job owns it. The explicit
        // size lets it hold zero bytes.
        curl.easy_setopt(easy, CURLOPT_POSTFIELDS, s.body.c_str());
      }
      bool hasContentType = false;
      for (const auto& [name, value] : s.headers) {
        hasContentType = hasContentType || Lower(name) == "content-type";
        job->headerList = curl.slist_append(job->headerList, (name + ": " + value).c_str());
      }
      // libcurl would add a form content type and an "Expect: 100-continue" wait on its own.
      if (!hasContentType) job->headerList = curl.slist_append(job->headerList, "Content-Type:");
      job->headerList = curl.slist_append(job->headerList, "Expect:");
      curl.easy_setopt(easy, CURLOPT_HTTPHEADER, job->headerList);
      curl.multi_add_handle(multi, easy);
      running.emplace(easy, std::move(job));
    }
    int active = 0;
    curl.multi_perform(multi, &active);
    int queued = 0;
    while (CURLMsg* msg = curl.multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = running.find(msg->easy_handle);
      if (it == running.end()) continue;
      Job& job = *it->second;
      curl.easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &job.result.status);
      // Read before the handle is removed, because removal invalidates msg.
      const int code = msg->data.result;
      curl.multi_remove_handle(multi, job.easy);
      Finish(job, code);
      running.erase(it);
    }
    // Waits up to a second for network activity. A wakeup sent before the wait begins still ends
    // it at once, so a newly queued job is not left waiting.
    curl.multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Handles must leave the multi handle before the jobs, destroyed on return, clean them up.
  for (auto& [easy, job] : running) curl.multi_remove_handle(multi, easy);
}

}  // namespace engine
