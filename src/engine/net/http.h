// Http: the engine's HTTP client. Transfers run on one worker thread over libcurl's multi interface
// (connections are kept and reused); every result is handed back through Engine::Post, so it arrives
// on the main thread in a later frame, never inside Send. Only https is spoken, except plain http to
// a loopback host (the test servers); certificates are always checked and redirects are not followed.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequestSpec {
  std::string url;
  std::string method = "GET";
  std::string body;     // sent when not empty
  HttpHeaders headers;  // sent in this order; no Content-Type unless one is given here
  double timeoutSeconds = 30;
};

struct HttpResult {
  bool transferOk = false;  // a whole reply arrived, whatever its status
  long status = 0;
  std::string body;
  HttpHeaders headers;  // reply headers, names in lower case
  std::string error;    // the network fault, or "HTTP <status>" for an error status

  bool Succeeded() const { return transferOk && status < 400; }
  std::optional<std::string> Header(std::string_view name) const;
};

// What a caller can watch while its transfer runs (from the main thread).
class HttpTransfer {
 public:
  float Progress() const { return progress_.load(); }  // 0..1 of the reply body when its size is known
  bool IsDone() const { return done_.load(); }
  void SetProgress(float p) { progress_.store(p); }  // the worker's side

 private:
  friend class Http;
  std::atomic<float> progress_{0};
  std::atomic<bool> done_{false};
};

class Http final : public EngineService {
 public:
  using Callback = std::function<void(const HttpResult&)>;
  explicit Http(Engine& engine);
  ~Http() override;
  static Http& Get() { return Engine::Current().GetService<Http>(); }

  // Starts the transfer; `onDone` runs once on the main thread when it ends (also for a refused URL).
  std::shared_ptr<HttpTransfer> Send(HttpRequestSpec call, Callback onDone);
  int InFlight() const { return inFlight_.load(); }

  // https, or http to localhost / 127.0.0.0/8 / ::1; `why` says what is wrong otherwise.
  static bool IsAllowedUrl(std::string_view url, std::string* why = nullptr);

 private:
  struct Job;
  void Run();
  void Finish(Job& job, int curlCode);

  Engine& engine_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Job>> incoming_;
  std::atomic<bool> stop_{false};
  std::atomic<int> inFlight_{0};
  void* multi_ = nullptr;
  std::thread worker_;
};

}  // namespace engine
