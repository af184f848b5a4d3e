// The HTTP request the clock needs from the account server client: a POST of a JSON body whose answer
// (success flag and reply text) arrives later on the main thread. The online layer provides the real
// client; tests answer by hand.
#pragma once

#include <functional>
#include <string>

namespace KivSDK {

class IHttpClient {
 public:
  using Callback = std::function<void(bool ok, const std::string& text)>;
  virtual ~IHttpClient() = default;
  virtual void MakeHTTPRequest(const std::string& address, const std::string& body, Callback callback,
                               double timeoutSeconds) = 0;
};

}  // namespace KivSDK
