// Fakes for the game clock's sources: device clocks set by hand and an HTTP client answered by hand.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "foundation/clock/device_clock.h"
#include "foundation/clock/http_client.h"

namespace clock_fakes {

using namespace std::chrono_literals;

// Both readings stand still until a test changes them, and they move independently: a reboot
// lowers the uptime alone, while a player resetting the device moves the UTC time alone.
class FakeDeviceClock final : public KivSDK::IDeviceClock {
 public:
  int64_t GetSystemUpTime() const override { return uptimeMs; }
  std::chrono::system_clock::time_point UtcNow() const override { return utcNow; }

  int64_t uptimeMs = 0;
  std::chrono::system_clock::time_point utcNow{};
};

class FakeHttpClient final : public KivSDK::IHttpClient {
 public:
  struct Request {
    std::string address;
    std::string body;
    Callback callback;
    double timeout;
  };
  void MakeHTTPRequest(const std::string& address, const std::string& body, Callback callback,
                       double timeoutSeconds) override {
    // Parks the request without running its callback, so a test can let time pass before the
    // reply.
    requests.push_back({address, body, std::move(callback), timeoutSeconds});
  }
  // Replies to the oldest request, so one must be waiting. It leaves the queue before its callback
  // runs, which lets a callback send another request.
  void Answer(bool ok, const std::string& text) {
    Request r = std::move(requests.front());
    requests.erase(requests.begin());
    r.callback(ok, text);
  }

  std::vector<Request> requests;
};

}  // namespace clock_fakes
