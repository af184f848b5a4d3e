// fake_notification_service: the recording notification service of the notifier's tests as a program,
// for the window check. It serves on $DBUS_SESSION_BUS_ADDRESS, writes "ready" once it owns the
// service's name, then one "summary|body" line per notification shown, until it is told to end.
#include <csignal>
#include <cstdio>

#include "notification_fakes.h"

namespace {
volatile std::sig_atomic_t stop = 0;
}

int main() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address) {
    std::fprintf(stderr, "fake_notification_service: no DBUS_SESSION_BUS_ADDRESS\n");
    return 2;
  }
  std::signal(SIGTERM, [](int) { stop = 1; });
  std::signal(SIGINT, [](int) { stop = 1; });
  notifier_fakes::FakeNotificationService service(address, false);
  if (!service.Ready()) {
    std::fprintf(stderr, "fake_notification_service: %s\n", service.Error().c_str());
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  size_t printed = 0;
  while (!stop) {
    const std::vector<std::string> shown = service.Shown();
    for (; printed < shown.size(); ++printed) std::printf("%s\n", shown[printed].c_str());
    std::fflush(stdout);
    usleep(50000);
  }
  return 0;
}
