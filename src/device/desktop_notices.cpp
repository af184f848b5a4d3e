/*
 * Logs each notice before passing it to the hook, if one is set; a share fills the clipboard first
 * and then announces it.
 */
#include "device/desktop_notices.h"

#include "device/desktop_sdl.h"
#include "engine/core/log.h"

namespace device {

void DesktopNotices::Show(const std::string& textId) {
  engine::Log::Info("[Device] notice " + textId);
  if (hook_) hook_(textId);
}

void CopyForSharing(engine::Engine& engine, const std::string& text) {
  SetClipboardText(text);
  engine.GetService<DesktopNotices>().Show("TID_CODE_SHARE_COPIED");
}

}  // namespace device
