/*
 * Checks the text of a link and, if it passes, starts xdg-open with the link as a single argument.
 * OpenInBrowser and OpenMailComposer apply different checks and both end in StartOpener. A true
 * answer means that the process started, not that a page or composer appeared.
 */
#include "device/system_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace device {

namespace {

// The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61 there and pass for a
// control character.
bool HasSpaceOrControl(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return true;
  return false;
}

bool StartOpener(std::string_view target) {
  // The copy supplies the terminating NUL that argv needs and a string_view does not promise.
  std::string argument(target);
  char program[] = "xdg-open";
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    engine::Log::Warning("[Device] could not start xdg-open");
    return false;
  }
  // Reap the opener without holding up the frame.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
  return url[kScheme.size()] != '/' && !HasSpaceOrControl(url);
}

bool OpenInBrowser(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    engine::Log::Warning("[Device] refused to open a link that is not a plain https address");
    return false;
  }
  return StartOpener(url);
}

bool OpenMailComposer(std::string_view mailto) {
  if (mailto.substr(0, 7) != "mailto:" || HasSpaceOrControl(mailto)) {
    engine::Log::Warning("[Device] refused to open a mail address that is not a plain mailto address");
    return false;
  }
  return StartOpener(mailto);
}

}  // namespace device
