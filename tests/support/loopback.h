// Loopback servers for the HTTP tests: a cpp-httplib server on 127.0.0.1 with the test's routes, and a
// raw one that records each request's bytes as they came (header order included) or drops the
// connection. Plus frame pumping until a condition holds, and small zip files.
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace engine {
class Engine;
}

namespace testing_support {

class LoopbackHttp {
 public:
  // `routes` adds the handlers before the server starts listening.
  explicit LoopbackHttp(const std::function<void(httplib::Server&)>& routes);
  ~LoopbackHttp();
  std::string Url(const std::string& path) const;
  int Port() const { return port_; }
  // Lets every handler blocked in WaitForRelease return.
  void Release();
  // For a stalling handler: blocks until Release (or 10 s).
  void WaitForRelease();
  std::atomic<int> hits{0};

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

class RawHttpServer {
 public:
  // `respond` gets the whole request text and returns the whole reply; empty drops the connection.
  explicit RawHttpServer(std::function<std::string(const std::string& request)> respond);
  ~RawHttpServer();
  std::string Url(const std::string& path) const;
  std::vector<std::string> Requests();

 private:
  void Serve();
  std::function<std::string(const std::string&)> respond_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

// Steps frames (sleeping 1 ms between them) until `done` or `seconds` of real time; true when done.
bool PumpUntil(engine::Engine& engine, const std::function<bool()>& done, double seconds = 10);

// A zip of (name, content) entries, stored uncompressed so a test can damage a byte of content.
std::string ZipBytes(const std::vector<std::pair<std::string, std::string>>& entries);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace testing_support

namespace testing_support {
std::string ReadBytes(const std::filesystem::path& file);
}  // namespace testing_support
