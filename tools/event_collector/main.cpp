// event_collector: listens on 127.0.0.1 and prints the body of every POST it receives, one line each,
// so a person can watch the game's analytics events. Point the game at it with a settings file:
//   {"analytics_server": "http://127.0.0.1:PORT/events"}
//   event_collector [PORT]     (default 8765; 0 picks a free port and prints it)
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>

int main(int argc, char** argv) {
  int port = 8765;
  if (argc > 1) {
    char* end = nullptr;
    const long value = std::strtol(argv[1], &end, 10);
    if (!end || *end || value < 0 || value > 65535) {
      std::cerr << "usage: event_collector [PORT]\n";
      return 2;
    }
    port = static_cast<int>(value);
  }
  httplib::Server server;
  std::mutex out;
  server.Post(R"(/.*)", [&out](const httplib::Request& request, httplib::Response& response) {
    {
      std::lock_guard guard(out);
      std::cout << request.body << std::endl;
    }
    response.set_content("ok", "text/plain");
  });
  if (port == 0) port = server.bind_to_any_port("127.0.0.1");
  else if (!server.bind_to_port("127.0.0.1", port)) port = -1;
  if (port < 0) {
    std::cerr << "event_collector: cannot listen on 127.0.0.1\n";
    return 1;
  }
  std::cerr << "event_collector: listening on http://127.0.0.1:" << port << "/events" << std::endl;
  return server.listen_after_bind() ? 0 : 1;
}
