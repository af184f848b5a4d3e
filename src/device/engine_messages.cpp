#include "device/engine_messages.h"

#include "engine/core/log.h"

namespace device {

EngineMessages::EngineMessages(engine::Engine& engine) : engine_(engine) {
  // The input phase opens a frame, so whatever was sent during a frame arrives in the next one.
  hook_ = engine.AddFrameHook(engine::FramePhase::Input, [this] { Deliver(); });
}

EngineMessages::~EngineMessages() { engine_.RemoveFrameHook(hook_); }

EngineMessages& EngineMessages::Get() { return engine::Engine::Current().GetService<EngineMessages>(); }

void EngineMessages::Register(const std::string& object, const std::string& method, Handler handler) {
  handlers_[{object, method}] = std::move(handler);
}

void EngineMessages::Unregister(const std::string& object) {
  std::erase_if(handlers_, [&](const auto& entry) { return entry.first.first == object; });
}

void EngineMessages::Send(std::string object, std::string method, std::string text) {
  std::lock_guard guard(lock_);
  queued_.push_back({std::move(object), std::move(method), std::move(text)});
}

void EngineMessages::Deliver() {
  std::vector<Message> batch;
  {
    std::lock_guard guard(lock_);
    batch.swap(queued_);
  }
  for (const Message& message : batch) {
    auto it = handlers_.find({message.object, message.method});
    if (it == handlers_.end()) {
      engine::Log::Warning("[EngineMessages] no receiver for " + message.object + "." + message.method +
                           "; message dropped");
      continue;
    }
    // A copy: the handler may register or unregister receivers.
    Handler handler = it->second;
    handler(message.text);
  }
}

}  // namespace device
