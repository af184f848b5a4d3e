// Desktop notices: where the desktop's stand-ins for phone services show a short message (a text id)
// to the player, such as "copied to the clipboard" after a share. The platform bridge fills the hook;
// without one the notice is only logged. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/engine.h"

namespace device {

class DesktopNotices final : public engine::EngineService {
 public:
  explicit DesktopNotices(engine::Engine&) {}
  void SetHook(std::function<void(const std::string& textId)> hook) { hook_ = std::move(hook); }
  void Show(const std::string& textId);

 private:
  std::function<void(const std::string&)> hook_;
};

// Copies `text` to the clipboard and shows "TID_CODE_SHARE_COPIED".
void CopyForSharing(engine::Engine& engine, const std::string& text);

}  // namespace device
