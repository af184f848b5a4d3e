#include "device/system_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace device {

bool IsOpenableUrl(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
  if (url[kScheme.size()] == '/') return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

bool OpenInBrowser(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    engine::Log::Warning("[Device] refused to open a link that is not a plain https address");
    return false;
  }
  std::string address(url);
  char program[] = "xdg-open";
  char* argv[] = {program, address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    engine::Log::Warning("[Device] could not start xdg-open");
    return false;
  }
  // Reap the opener without holding up the frame.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace device
