// The push messaging client as the game drives it. The desktop has none; a client may call the
// handlers on a thread of its own.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace device {

struct PushMessage {
  bool hasNotification = false;
  std::string title, body;
  std::string from, link;
  std::map<std::string, std::string> data;
};

class MessagingClient {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const PushMessage& message)>;

  virtual ~MessagingClient() = default;
  virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
  // Handlers are replaced by the next Set, and removed by setting none.
  virtual void SetTokenReceived(TokenHandler handler) = 0;
  virtual void SetMessageReceived(MessageHandler handler) = 0;
};

}  // namespace device
