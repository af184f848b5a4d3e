// EngineMessages: messages of the native layer to a scene object by name (object, method, one text),
// as the phone's engine delivers them. Send may be called from any thread; the messages queue under
// one lock and are delivered on the main thread at the start of the next frame, in sending order,
// outside the lock. A message to an object or method nobody registered is dropped with a log line.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace device {

class EngineMessages final : public engine::EngineService {
 public:
  using Handler = std::function<void(const std::string& text)>;

  explicit EngineMessages(engine::Engine& engine);
  ~EngineMessages() override;
  // The current engine's messages.
  static EngineMessages& Get();

  // Main thread only
  void Register(const std::string& object, const std::string& method, Handler handler);
  void Unregister(const std::string& object);

  // Any thread
  void Send(std::string object, std::string method, std::string text);

 private:
  struct Message {
    std::string object, method, text;
  };
  void Deliver();

  engine::Engine& engine_;
  int hook_ = 0;
  std::map<std::pair<std::string, std::string>, Handler> handlers_;
  std::mutex lock_;
  std::vector<Message> queued_;
};

}  // namespace device
