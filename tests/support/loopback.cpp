/*
 * Runs real HTTP exchanges inside the test process, each server on its own thread and on a port
 * the system picks. The constructors leave a server ready for connections, and the destructors
 * unblock its thread before joining it. RawHttpServer works on bare sockets and serves one
 * connection after another. PumpUntil steps the engine while those threads answer, and the byte
 * helpers build, write and read files.
 */
#include "support/loopback.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <fstream>

#include "engine/core/engine.h"

namespace testing_support {

LoopbackHttp::LoopbackHttp(const std::function<void(httplib::Server&)>& routes)
    : server_(std::make_unique<httplib::Server>()) {
  routes(*server_);
  server_->set_keep_alive_timeout(2);
  // Bound before the thread starts, so port_ is set once and Url can read it without a lock.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackHttp::~LoopbackHttp() {
  // Handlers blocked in WaitForRelease are let go first; otherwise the shutdown could wait out
  // their 10 s.
  Release();
  server_->stop();
  thread_.join();
}

std::string LoopbackHttp::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttp::Release() {
  std::lock_guard lock(mutex_);
  // Stays true, so a handler that comes to wait later returns at once.
  release_ = true;
  released_.notify_all();
}

void LoopbackHttp::WaitForRelease() {
  std::unique_lock lock(mutex_);
  released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
}

RawHttpServer::RawHttpServer(std::function<std::string(const std::string&)> respond) : respond_(std::move(respond)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port is left at zero, which lets the system choose a free one; getsockname reads it back
  // below.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listenFd_, 16);
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

RawHttpServer::~RawHttpServer() {
  // Raised before the shutdown, which wakes an accept that Serve is blocked in; the failed accept
  // then ends the thread.
  stop_.store(true);
  ::shutdown(listenFd_, SHUT_RDWR);
  ::close(listenFd_);
  thread_.join();
}

std::string RawHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> RawHttpServer::Requests() {
  std::lock_guard lock(mutex_);
  return requests_;
}

void RawHttpServer::Serve() {
  while (!stop_.load()) {
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) return;
    std::string request;
    char buffer[4096];
    // Stays npos until the headers are complete, which keeps the loop reading.
    size_t expected = std::string::npos;
    while (request.size() < expected) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
      const size_t end = request.find("\r\n\r\n");
      if (end != std::string::npos && expected == std::string::npos) {
        size_t length = 0;
        const size_t at = request.find("Content-Length: ");
        if (at != std::string::npos && at < end) length = std::stoul(request.substr(at + 16));
        // With the blank line found at 60 and a length of 5, the request is whole at 60 + 4 + 5 =
        // 69 bytes. Without a length it ends with the headers.
        expected = end + 4 + length;
      }
    }
    {
      std::lock_guard lock(mutex_);
      // Recorded before the reply goes out, so a test that has its answer also finds the request
      // in Requests. A request the client broke off is kept as far as it came.
      requests_.push_back(request);
    }
    const std::string reply = respond_(request);
    // Without MSG_NOSIGNAL, a client that has already gone would raise SIGPIPE and could end the
    // whole test program.
    if (!reply.empty()) ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::close(fd);
  }
}

bool PumpUntil(engine::Engine& engine, const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::string ZipBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // An extra reference: zip_close gives up the archive's own, and the finished bytes are read from
  // the buffer after that.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (const auto& [name, content] : entries) {
    // libzip does not copy the content here; it reads it in zip_close, so the entries must live
    // until then.
    zip_source_t* s = zip_source_buffer(archive, content.data(), content.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), s, ZIP_FL_ENC_UTF_8);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  zip_close(archive);
  std::string bytes;
  if (zip_source_open(buffer) == 0) {
    char chunk[4096];
    zip_int64_t n = 0;
    while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<size_t>(n));
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace testing_support

namespace testing_support {
std::string ReadBytes(const std::filesystem::path& file) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace testing_support
